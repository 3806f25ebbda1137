// One page of the emotion panel: a grid of emotion buttons made from the page's button
// template, `RowSize` to a row, left to right and top to bottom from the template's place.
// The page only builds, shows and hides its buttons; the panel decides what a press does.
#pragma once

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"
#include "social/Imotion.h"

#include <vector>

namespace social {

class ImoButton;
class ImotionsInterface;

class ScrollPage : public engine::Component {
 public:
  engine::Template IMOButton;      // makes one button (a Button, an Image, an ImoButton)
  engine::Vector3 ButtonPosition;  // the first button's place, canvas units
  float ButtonWidth = 64.0f;       // the template button's size, canvas units
  float ButtonHeight = 64.0f;
  int PageID = 1;                             // 1 to 3
  engine::Weak<engine::GameObject> Content;   // holds the buttons
  float ContentHeight = 0.0f;                 // what the content's rows need, canvas units
  engine::Vector3 Padding{5.0f, 5.0f, 0.0f};  // extra gap between buttons
  engine::Weak<ImotionsInterface> Panel;
  std::vector<engine::Weak<ImoButton>> Buttons;  // in emotion order

  void CreatePage(const std::vector<EmotionRecipe>& Emotions, int RowSize, float GUIdiff);
  // Brings the page in front of its siblings and shows or hides it.
  void SetPageStatus(bool status);
};

}  // namespace social

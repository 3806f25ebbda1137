// One button of an emotion page: it shows its emotion's icon and, when pressed, tells the
// panel which emotion of which page was chosen. Made by its page from the page's button
// template; lives on the button's own object.
#pragma once

#include "engine/Component.h"
#include "engine/Sprite.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace social {

class ImotionsInterface;

class ImoButton : public engine::Component {
 public:
  engine::Weak<engine::Button> Imo_Button;
  engine::Weak<engine::Image> Imo_Image;
  int ImoID = 0;   // the emotion's position on its page, from 0
  int PageID = 0;  // 1 to 3
  engine::Weak<ImotionsInterface> ImoInterface;

  void Awake() override;  // takes its button and picture and listens to presses
  void ImoButtonClick();
  void SetSprite(engine::SpriteRef icon);
  engine::Vector3 GetPosition() const;
  void SetObjectStatusTo(bool status);
};

}  // namespace social

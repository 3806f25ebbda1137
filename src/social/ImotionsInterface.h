// The emotion panel of a shared table: three pages of emotion buttons behind tabs, opened
// by the table's emotion button with its clip "Popup". Choosing an emotion closes the panel
// and, for a seated player, shows the emotion over the player's seat and tells the table's
// sender (`EmotionSent`); a received emotion is shown over its sender's seat unless the
// sender is muted on this phone. One per table scene; shown emotions live on their own.
#pragma once

#include "engine/ListenerList.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"
#include "presentation/AnimatedPopup.h"
#include "social/Imotion.h"

#include <vector>

namespace presentation {
class GameAlert;
}  // namespace presentation

namespace social {

class ScrollPage;

class ImotionsInterface : public presentation::AnimatedPopup {
 public:
  static constexpr int kPageCount = 3;

  std::vector<EmotionRecipe> ImotionsOne;  // page 1, in button order
  std::vector<EmotionRecipe> ImotionsTwo;
  std::vector<EmotionRecipe> ImotionsThree;
  engine::Weak<presentation::GameAlert> ImotionAlert;
  engine::Weak<ScrollPage> PageOne;
  engine::Weak<ScrollPage> PageTwo;
  engine::Weak<ScrollPage> PageThree;
  engine::Vector3 EmotionPadding{0.0f, 3.05f, 0.0f};  // world units above the participant
  // The canvas is laid out in pixels of the 800-wide reference screen, which the window
  // scales, so the pages need no scale of their own.
  float GUIdiff = 1.0f;
  int RowSize = 4;
  float EmotionSize = 1.6f;                        // world units of a shown emotion
  engine::Weak<engine::GameObject> EmotionParent;  // where shown emotions go; the root if none
  // The local player chose an emotion to send: page 1 to 3, then the emotion on that page.
  engine::ListenerList<int, int> EmotionSent;

  void Start() override;  // builds the pages and hides them and the panel
  // Brings the panel in front, opens it on page 1 or closes it.
  void SetPanelStatus(bool status);
  void SetObjectStatusTo(bool status);
  void GetPageIndex(int PageIndex);
  void HideAllPages();
  void GetClickedImotion(int ImoID, int PageId);
  // Shows a copy of that emotion at the point plus the padding; none for an unknown one.
  Imotion* CreateEmotion(int PageId, int ImoID, engine::Vector3 position);
  // A received emotion, shown over the participant in that seat; nothing when the seat is
  // empty, the emotion unknown or its sender muted here.
  Imotion* ShowSeatEmotion(int PageIndex, int EMOIndex, int SeatID);

 private:
  const std::vector<EmotionRecipe>* PageEmotions(int PageId) const;
  ScrollPage* Page(int PageId) const;
  void ShowAlert(const char* text);
};

}  // namespace social

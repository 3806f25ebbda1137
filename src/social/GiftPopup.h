// The gift popup, opened from another player's popup: a row of gifts, a highlight over the
// chosen one and a send button that works only while a gift is chosen. Sending, when the
// local player's coins not staked cover the price, sets the price aside and tells the table's
// sender (`GiftSent`); the gift is paid and flies when the table relays it back. The popup then
// closes whatever happened. One per table scene.
#pragma once

#include "engine/Component.h"
#include "engine/ListenerList.h"
#include "engine/Weak.h"

#include <vector>

namespace engine {
class Button;
}  // namespace engine

namespace presentation {
class GameAlert;
}  // namespace presentation

namespace social {

class GIftSelection;
class PlayerGift;

class GiftPopup : public engine::Component {
 public:
  std::vector<engine::Weak<PlayerGift>> PlayerGifts;  // a gift's number is its position
  engine::Weak<GIftSelection> Selection;
  int SelectedIndex = -1;
  engine::Weak<engine::Button> SendButton;
  engine::Weak<presentation::GameAlert> Alert;
  int ReciverId = -1;  // the receiving player's seat
  // The local player sent a gift: the receiver's seat, then the gift's number.
  engine::ListenerList<int, int> GiftSent;

  void Start() override;  // hidden, nothing chosen
  void SetPopupStatusTo(bool status);
  void DeselectAll();
  void OnSelected(int GiftIndex);
  void SendGift();

 private:
  bool GiftChosen() const;
  void ShowAlert(const char* text);
};

}  // namespace social

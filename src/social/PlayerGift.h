// One gift of the gift popup: its button, whose press chooses (or unchooses) the gift.
// Lives on the button's object; the popup holds the gifts in number order.
#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"

namespace engine {
class Button;
}  // namespace engine

namespace social {

class GiftPopup;

class PlayerGift : public engine::Component {
 public:
  int GiftID = 0;  // its position in the popup's list
  engine::Weak<engine::Button> GiftButton;
  engine::Weak<GiftPopup> Giftpop;
  bool Selected = false;

  void Awake() override;  // takes its button and listens to presses
  void OnClick();
};

}  // namespace social

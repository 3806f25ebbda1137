/*
 * Passes a press of the button on its own object to the gift popup, as the number of this gift.
 */
#include "social/PlayerGift.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "social/GiftPopup.h"

namespace social {

void PlayerGift::Awake() {
  GiftButton = GetGameObject().GetComponent<engine::Button>();
  if (engine::Button* button = GiftButton.Get(); button != nullptr) {
    // The listener holds only a weak reference, so a press after this component is gone does
    // nothing.
    button->AddListener([self = engine::Weak<PlayerGift>(*this)] {
      if (PlayerGift* live = self.Get(); live != nullptr) {
        live->OnClick();
      }
    });
  }
}

void PlayerGift::OnClick() {
  if (GiftPopup* popup = Giftpop.Get(); popup != nullptr) {
    popup->OnSelected(GiftID);
  }
}

}  // namespace social

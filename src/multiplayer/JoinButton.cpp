/*
 * Turns a press of the button into a RoomSelected call that carries the row's number.
 */
#include "multiplayer/JoinButton.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "multiplayer/WifiNetworkManager.h"

namespace multiplayer {

void JoinButton::Awake() {
  // A button that was already assigned is kept; otherwise the one on the same object is used.
  if (button.Get() == nullptr) {
    button = GetGameObject().GetComponent<engine::Button>();
  }
  if (engine::Button* own = button.Get(); own != nullptr) {
    // The listener holds a weak reference, so a press after this component is gone does nothing
    // instead of reaching a deleted object.
    own->AddListener([self = engine::Weak<JoinButton>(*this)] {
      if (JoinButton* live = self.Get(); live != nullptr) {
        live->OnClick();
      }
    });
  }
}

void JoinButton::OnClick() {
  if (WifiNetworkManager* controller = WifiNetMGR.Get(); controller != nullptr) {
    controller->RoomSelected(JoinButtonID);
  }
}

void JoinButton::ChangeIneractionStatusTo(bool status) {
  if (engine::Button* own = button.Get(); own != nullptr) {
    own->SetInteractable(status);
  }
}

}  // namespace multiplayer

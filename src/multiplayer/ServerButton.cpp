/*
 * Switches a button between usable and unusable; Awake looks it up on the same object unless
 * Sbutton is already set.
 */
#include "multiplayer/ServerButton.h"

#include "engine/Button.h"
#include "engine/GameObject.h"

namespace multiplayer {

void ServerButton::Awake() {
  if (Sbutton.Get() == nullptr) {
    Sbutton = GetGameObject().GetComponent<engine::Button>();
  }
}

void ServerButton::SetButtonInteractionStatusTo(bool status) {
  if (engine::Button* button = Sbutton.Get(); button != nullptr) {
    button->SetInteractable(status);
  }
}

}  // namespace multiplayer

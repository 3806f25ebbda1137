/*
 * Combines two independent conditions, the requested visibility and the enable flag, into one
 * active state. Both setters store their value and then call ApplyVisibility; whether the button
 * reacts to presses is a separate matter.
 */
#include "table/BlackJackButton.h"

#include "engine/Button.h"
#include "engine/GameObject.h"

namespace table {

void BlackJackButton::Awake() { button = GetGameObject().GetComponent<engine::Button>(); }

void BlackJackButton::SetObjectStatusTo(bool status) {
  requested_ = status;
  ApplyVisibility();
}

void BlackJackButton::ButtonActiveStateIs(bool status) {
  Active = status;
  ApplyVisibility();
}

void BlackJackButton::ObjectActiveStateIs(bool status) {
  if (button != nullptr) {
    button->SetInteractable(status);
  }
}

bool BlackJackButton::GetButtonInteractableStatus() const {
  return button != nullptr && button->Interactable();
}

void BlackJackButton::ApplyVisibility() {
  engine::GameObject& object = GetGameObject();
  // Read before SetActive below overwrites it: a button built visible, then disabled and enabled
  // again, comes back.
  if (!requested_.has_value()) {
    requested_ = object.ActiveSelf();
  }
  object.SetActive(*requested_ && Active);
}

}  // namespace table

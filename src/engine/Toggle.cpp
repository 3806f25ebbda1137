/*
 * Sends presses through SetIsOn, so a flip by the user and a change from code notify listeners
 * alike.
 */
#include "engine/Toggle.h"

#include <utility>

namespace engine {

Toggle::ListenerId Toggle::AddListener(Listener listener) {
  return listeners_.Add(std::move(listener));
}

void Toggle::RemoveListener(ListenerId id) { listeners_.Remove(id); }

void Toggle::RemoveAllListeners() { listeners_.Clear(); }

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) {
    return;
  }
  // Stored before notifying, so a listener that reads IsOn sees the new state, and one that sets
  // the same state again returns early instead of recursing.
  isOn_ = on;
  listeners_.Notify(*this, on);
}

bool Toggle::CanBePressed() const { return interactable_ && IsActiveAndEnabled(); }

bool Toggle::Press() {
  if (!CanBePressed()) {
    return false;
  }
  SetIsOn(!isOn_);
  return true;
}

}  // namespace engine

/*
 * Runs press listeners and hover listeners on request. The button itself is passed to Notify as
 * the owner of the list, because a listener may destroy it during the call.
 */
#include "engine/Button.h"

#include <utility>

namespace engine {

Button::ListenerId Button::AddListener(Listener listener) {
  return listeners_.Add(std::move(listener));
}

void Button::RemoveListener(ListenerId id) { listeners_.Remove(id); }

void Button::RemoveAllListeners() { listeners_.Clear(); }

bool Button::CanBePressed() const { return interactable_ && IsActiveAndEnabled(); }

bool Button::Press() {
  if (!CanBePressed()) {
    return false;
  }
  listeners_.Notify(*this);
  return true;
}

void Button::SetHovered(bool hovered) {
  // Repeated reports of the same state are dropped, so hover listeners hear changes only.
  if (hovered == hovered_) {
    return;
  }
  hovered_ = hovered;
  hoverListeners_.Notify(*this, hovered);
}

Button::ListenerId Button::AddHoverListener(HoverListener listener) {
  return hoverListeners_.Add(std::move(listener));
}

}  // namespace engine

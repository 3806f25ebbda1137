// An on-screen button: a press runs its listeners in the order they were added, but only
// while the button is interactable and its object is active. The window turns clicks and
// touches into Press; headless runs (tests, the simulator) call Press themselves, so a
// press behaves the same either way. A button may name a keyboard key that presses it (its
// shortcut, by the key's name as the window reports it: "H", "Space", "1"). Lives on the
// object it draws.
#pragma once

#include "engine/Component.h"
#include "engine/ListenerList.h"

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace engine {

class Button : public Component {
 public:
  using Listener = std::function<void()>;
  using ListenerId = std::size_t;  // 0 names no listener (an empty function is refused)

  ListenerId AddListener(Listener listener);
  void RemoveListener(ListenerId id);
  void RemoveAllListeners();

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  // Whether a press would do anything now: active, enabled and interactable.
  bool CanBePressed() const;

  // A press: runs the listeners if the button can be pressed; returns whether it could.
  // A listener may remove listeners (those removed do not run later in this press; those
  // added wait for the next), disable the button or destroy its object.
  bool Press();

  // The key that presses this button, "" for none; compared without regard to case.
  const std::string& Shortcut() const { return shortcut_; }
  void SetShortcut(std::string keyName) { shortcut_ = std::move(keyName); }

 private:
  ListenerList<> listeners_;
  bool interactable_ = true;
  std::string shortcut_;
};

}  // namespace engine

// A two-state switch (sound on or off, keep the last bet). A change of state tells the
// listeners the new state; a press flips it only while the toggle is interactable and its
// object active, like a button. The window turns clicks and touches into Press; headless
// runs call Press themselves. Lives on the object it draws.
#pragma once

#include "engine/Component.h"
#include "engine/ListenerList.h"

#include <cstddef>
#include <functional>

namespace engine {

class Toggle : public Component {
 public:
  using Listener = std::function<void(bool)>;  // receives the new state
  using ListenerId = std::size_t;              // 0 names no listener

  ListenerId AddListener(Listener listener);
  void RemoveListener(ListenerId id);
  void RemoveAllListeners();

  bool IsOn() const { return isOn_; }
  // Notifies the listeners only when the state changes, whether or not it is interactable.
  void SetIsOn(bool on);
  // For showing a state that was decided elsewhere (a loaded preference) without acting on it.
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  // Whether a press would do anything now: active, enabled and interactable.
  bool CanBePressed() const;
  // Flips the state if the toggle can be pressed; returns whether it could.
  bool Press();

 private:
  ListenerList<bool> listeners_;
  bool isOn_ = false;
  bool interactable_ = true;
};

}  // namespace engine

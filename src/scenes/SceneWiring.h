// Small pieces the menu scenes' builders share: a button whose press calls an operation of
// a component, dropped if that component is gone, and labelled screen elements.
#pragma once

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Weak.h"

#include <string>

namespace scenes {

template <class T>
engine::Button::Listener Calling(T& target, void (T::*operation)()) {
  return [target = engine::Weak<T>(target), operation] {
    if (T* live = target.Get(); live != nullptr) {
      (live->*operation)();
    }
  };
}

// A button object under `parent` with a text child showing `label`.
engine::Button& MakeMenuButton(engine::Engine& engine, std::string name, std::string label,
                               engine::GameObject* parent);

}  // namespace scenes

// Game code runs inside hooks, calls and routines; a failure there is logged and the frame
// goes on, so one faulty component cannot stop the game. The hook runs with the object's
// engine current, whoever calls it (a test activating an object, another engine's frame).
#pragma once

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <exception>

namespace engine {

template <class Hook>
void Guarded(const char* what, const GameObject& object, Hook&& hook) {
  const Engine::Scope scope(object.GetEngine());
  try {
    hook();
  } catch (const std::exception& error) {
    Log().error("{} of \"{}\" failed: {}", what, object.Name(), error.what());
  } catch (...) {
    Log().error("{} of \"{}\" failed with an unknown error", what, object.Name());
  }
}

}  // namespace engine

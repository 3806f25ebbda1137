// A static of the game that is in truth one value per engine: a signal that components of
// any scene listen to, a flag of the current round, an action the program installs. The
// object itself holds nothing; every use reads the value of the current engine (see
// Engine::Current), made on first use and destroyed with that engine, so several engines
// in one process never see each other's value.
#pragma once

#include "engine/Engine.h"

#include <utility>

namespace engine {

template <class T>
class PerEngine {
 public:
  PerEngine() = default;
  PerEngine(const PerEngine&) = delete;
  PerEngine& operator=(const PerEngine&) = delete;
  ~PerEngine() = default;

  T& Get() const { return Engine::Current().Local<T>(this); }
  T& operator*() const { return Get(); }
  T* operator->() const { return &Get(); }
  operator T&() const { return Get(); }  // NOLINT: reads as the value itself

  template <class U>
  const PerEngine& operator=(U&& value) const {
    Get() = std::forward<U>(value);
    return *this;
  }
};

}  // namespace engine

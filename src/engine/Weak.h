// A handle to an object or component that may be destroyed while the handle is held.
// It reads empty (nullptr) from the moment its target is destroyed, so code that keeps
// another object across frames ("if the chip still exists") never dangles.
#pragma once

#include "engine/Object.h"

#include <type_traits>

namespace engine {

// T may be incomplete where a handle is only declared (a field naming another class).
template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(T* target) : id_(target ? target->Id() : ObjectId{}) {}  // NOLINT: converts like a pointer
  Weak(T& target) : id_(target.Id()) {}                         // NOLINT: converts like a pointer

  // The target, or nullptr when there is none or it was destroyed.
  T* Get() const {
    static_assert(std::is_base_of_v<Object, T>, "Weak handles point at engine objects");
    return static_cast<T*>(Object::Find(id_));
  }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Object::Find(id_) != nullptr; }
  ObjectId Id() const { return id_; }

  friend bool operator==(const Weak& a, const Weak& b) { return a.id_ == b.id_; }

 private:
  ObjectId id_;
};

}  // namespace engine

// The base of everything that lives in the object tree (game objects and their components).
// Each object gets an id from its engine's registry so that weak handles, scheduled calls
// and routines can ask whether it still exists; an id is never reused for another object.
// A game object is registered when made, a component when attached to its object.
#pragma once

#include "engine/ObjectRegistry.h"

namespace engine {

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  ObjectId Id() const { return id_; }

  // The live object with this id in the current engine, or nullptr once it has been
  // destroyed or when it belongs to another engine.
  static Object* Find(ObjectId id) {
    const ObjectRegistry* registry = ObjectRegistry::Active();
    return registry != nullptr ? registry->Find(id) : nullptr;
  }

 protected:
  Object() = default;
  explicit Object(ObjectRegistry& registry) { Register(registry); }
  void Register(ObjectRegistry& registry);

 private:
  friend class GameObject;  // registers components as it attaches them

  ObjectRegistry* registry_ = nullptr;
  ObjectId id_;
};

}  // namespace engine

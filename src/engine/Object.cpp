/*
 * Frees at destruction the registry slot that Register took, if it ever ran.
 */
#include "engine/Object.h"

namespace engine {

void Object::Register(ObjectRegistry& registry) {
  registry_ = &registry;
  id_ = registry.Add(*this);
}

Object::~Object() {
  if (registry_ != nullptr) {
    registry_->Remove(id_);
  }
}

}  // namespace engine

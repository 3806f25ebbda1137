#include "engine/Object.h"

namespace engine {

ObjectId Object::Registry::Add(Object* object) {
  std::uint32_t index = 0;
  if (freeSlots.empty()) {
    index = static_cast<std::uint32_t>(slots.size());
    slots.push_back({});
  } else {
    index = freeSlots.back();
    freeSlots.pop_back();
  }
  Slot& slot = slots[index];
  slot.object = object;
  ++slot.generation;
  return {index, slot.generation};
}

void Object::Registry::Remove(ObjectId id) {
  slots[id.index].object = nullptr;
  freeSlots.push_back(id.index);
}

Object::Object() : id_(registry_.Add(this)) {}

Object::~Object() { registry_.Remove(id_); }

}  // namespace engine

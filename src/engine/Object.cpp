#include "engine/Object.h"

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 0;
};

// Slots are recycled through a free list; generations start at 1 so that a zero id is empty.
struct Registry {
  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeSlots;

  ObjectId Add(Object* object) {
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

  void Remove(ObjectId id) {
    slots[id.index].object = nullptr;
    freeSlots.push_back(id.index);
  }
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

Object::Object() : id_(TheRegistry().Add(this)) {}

Object::~Object() { TheRegistry().Remove(id_); }

Object* Object::Find(ObjectId id) {
  const Registry& registry = TheRegistry();
  if (id.generation == 0 || id.index >= registry.slots.size()) {
    return nullptr;
  }
  const Slot& slot = registry.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace engine

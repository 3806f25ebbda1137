#include "engine/ObjectRegistry.h"

#include <atomic>

namespace engine {
namespace {

// Registry numbers are never reused in a process, so an id outliving its engine cannot
// match a registry made later at the same address.
std::uint32_t NextRegistryNumber() {
  static std::atomic<std::uint32_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

ObjectRegistry::ObjectRegistry() : number_(NextRegistryNumber()) {}

ObjectId ObjectRegistry::Add(Object& object) {
  std::uint32_t index = 0;
  if (freeSlots_.empty()) {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back({});
  } else {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  }
  Slot& slot = slots_[index];
  slot.object = &object;
  ++slot.generation;
  return {index, slot.generation, number_};
}

void ObjectRegistry::Remove(ObjectId id) {
  slots_[id.index].object = nullptr;
  freeSlots_.push_back(id.index);
}

}  // namespace engine

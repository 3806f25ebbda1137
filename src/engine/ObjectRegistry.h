// The ids of one engine's live objects. Each engine owns one, so a handle made in one engine
// never resolves in another: ids carry their registry's number, and a lookup only consults
// the registry of the engine that is current on this thread (see Engine::Current). A slot is
// reused, its generation never repeats, so an id is never given to another object.
// Main-thread only, like the rest of the engine.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Object;

// Slot index plus generation, and the number of the registry that gave it out.
struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 means "no object"
  std::uint32_t registry = 0;

  friend constexpr bool operator==(ObjectId, ObjectId) = default;
};

class ObjectRegistry {
 public:
  ObjectRegistry();
  ObjectRegistry(const ObjectRegistry&) = delete;
  ObjectRegistry& operator=(const ObjectRegistry&) = delete;
  ~ObjectRegistry() = default;

  ObjectId Add(Object& object);
  void Remove(ObjectId id);

  // The live object with this id, or nullptr (destroyed, or made by another registry).
  // Inline: every weak handle and every scheduled call asks it.
  Object* Find(ObjectId id) const {
    if (id.registry != number_ || id.index >= slots_.size()) {
      return nullptr;
    }
    const Slot& slot = slots_[id.index];
    // Generations start at 1, so the empty id (generation 0) never matches a slot.
    return slot.generation == id.generation ? slot.object : nullptr;
  }

  // The registry of this thread's current engine, or nullptr when there is none.
  static const ObjectRegistry* Active() { return active_; }
  static void SetActive(const ObjectRegistry* registry) { active_ = registry; }

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
  };

  std::uint32_t number_;
  // Slots are recycled through a free list; a freed slot keeps its generation until reuse.
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  static inline thread_local const ObjectRegistry* active_ = nullptr;
};

}  // namespace engine

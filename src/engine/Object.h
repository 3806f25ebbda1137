// The base of everything that lives in the object tree (game objects and their components).
// Each object gets an id from a process-wide registry so that weak handles, scheduled calls
// and routines can ask whether it still exists; an id is never reused for another object.
// The registry is main-thread only, like the rest of the engine.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Slot index plus generation: a slot is reused, its generation never repeats.
struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 means "no object"

  friend constexpr bool operator==(ObjectId, ObjectId) = default;
};

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  ObjectId Id() const { return id_; }

  // The live object with this id, or nullptr once it has been destroyed. Inline: every
  // weak handle and every scheduled call asks it.
  static Object* Find(ObjectId id) {
    if (id.index >= registry_.slots.size()) {
      return nullptr;
    }
    const Slot& slot = registry_.slots[id.index];
    // Generations start at 1, so the empty id (generation 0) never matches a slot.
    return slot.generation == id.generation ? slot.object : nullptr;
  }

 protected:
  Object();

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
  };
  // Slots are recycled through a free list; a freed slot keeps its generation until reuse.
  struct Registry {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;

    ObjectId Add(Object* object);
    void Remove(ObjectId id);
  };

  static inline Registry registry_;
  ObjectId id_;
};

}  // namespace engine

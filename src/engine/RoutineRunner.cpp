/*
 * Keeps each started coroutine in a numbered slot and resumes it when its wait ends. A wait leaves
 * only an id behind, in a scheduler entry or in one of two wait lists, and every wake-up leads to
 * Resume, which looks the id up again. An id whose generation no longer matches its slot is
 * ignored, so stopping a routine need not search for its pending wake-up. Resuming can start, stop
 * or suspend other routines, so the code expects its tables to change during such a call.
 */
#include "engine/RoutineRunner.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Guarded.h"
#include "engine/MethodKey.h"
#include "engine/Scheduler.h"

#include <cstring>
#include <utility>

namespace engine {
namespace {

// What a timed wait's scheduler entry carries: the routine and the runner that resumes it.
struct ResumeTarget {
  RoutineRunner* runner;
  RoutineId id;
};
// The target is copied bytewise into the key's fixed storage, so it has to fit.
static_assert(sizeof(ResumeTarget) <= sizeof(MethodKey::Bytes));

}  // namespace

RoutineRunner::RoutineRunner(const Clock& clock, Scheduler& scaledCalls, Scheduler& realtimeCalls,
                             const ObjectRegistry& objects)
    : clock_(clock), scaledCalls_(scaledCalls), realtimeCalls_(realtimeCalls), objects_(objects) {}

RoutineRunner::~RoutineRunner() { DestroyAll(); }

void RoutineRunner::DestroyAll() {
  for (Slot& slot : slots_) {
    if (slot.handle) {
      // The slot is emptied before the frame goes, so a destructor in the frame that asks for this
      // id finds nothing to destroy again.
      std::exchange(slot.handle, {}).destroy();
    }
  }
  nextFrameWaits_.clear();
  conditionWaits_.clear();
}

RoutineId RoutineRunner::Start(Component& owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) {
    return {};
  }
  std::uint32_t index = 0;
  if (freeSlots_.empty()) {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  } else {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  }
  Slot& slot = slots_[index];
  slot.handle = handle;
  slot.owner = owner.Id();
  // Makes ids from the slot's earlier use stale. A new slot goes from 0 to 1, which keeps 0 free
  // for "no routine"; a later reuse gives 2, and an id holding 1 stops matching.
  ++slot.generation;
  slot.stopRequested = false;
  const RoutineId id{index, slot.generation};
  // Both must be in place before Resume, since the first co_await reads them.
  handle.promise().runner = this;
  handle.promise().id = id;
  Resume(id);
  return id;
}

RoutineRunner::Slot* RoutineRunner::FindSlot(RoutineId id) {
  if (id.generation == 0 || id.index >= slots_.size()) {
    return nullptr;
  }
  Slot& slot = slots_[id.index];
  return slot.handle && slot.generation == id.generation ? &slot : nullptr;
}

void RoutineRunner::Resume(RoutineId id) {
  Slot* slot = FindSlot(id);
  // Resuming a coroutine that is not suspended is undefined, so a wake-up that reaches a routine
  // already on the stack is dropped.
  if (slot == nullptr || slot->running) {
    return;
  }
  if (objects_.Find(slot->owner) == nullptr) {
    Finish(id);
    return;
  }
  slot->running = true;
  Routine::Handle handle = slot->handle;
  handle.resume();
  slot = &slots_[id.index];  // the table may have grown while the routine ran
  slot->running = false;
  if (handle.done() || slot->stopRequested) {
    Finish(id);
  }
}

// Needs an id whose slot still holds a frame. The handle is taken out and the slot freed before
// destroy, because destructors in the frame may start or stop routines; the slot reference is not
// used after that.
void RoutineRunner::Finish(RoutineId id) {
  Slot& slot = slots_[id.index];
  Routine::Handle handle = std::exchange(slot.handle, {});
  freeSlots_.push_back(id.index);
  handle.destroy();
}

void RoutineRunner::Stop(RoutineId id) {
  Slot* slot = FindSlot(id);
  if (slot == nullptr) {
    return;
  }
  if (slot->running) {
    slot->stopRequested = true;  // it is on the stack now; it ends at its next wait
  } else {
    Finish(id);
  }
}

void RoutineRunner::StopAllOf(const Component& owner) {
  // Goes by index and fetches the slot anew each round, since destroying a frame can run code that
  // grows the table.
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    const Slot& slot = slots_[i];
    if (slot.handle && slot.owner == owner.Id()) {
      Stop({i, slot.generation});
    }
  }
}

void RoutineRunner::RunFramePhase() {
  const std::int64_t frame = clock_.FrameCount();
  std::vector<RoutineId> due;
  // Due ids are collected before anything is resumed, because a resumed routine may add to this
  // same list. A wait begun in frame 10 is kept in frame 10 and taken in frame 11. Ids without a
  // slot are taken out too, and Resume ignores them.
  std::erase_if(nextFrameWaits_, [&](const RoutineId& id) {
    // A wait begun in this very frame (in a call or a timed wake) resumes in the next one.
    const Slot* slot = FindSlot(id);
    const bool ready = slot == nullptr || slot->waitFrame < frame;
    if (ready) {
      due.push_back(id);
    }
    return ready;
  });
  for (const RoutineId& id : due) {
    Resume(id);
  }
  // The list is swapped out so that waits added by routines resumed in the loop land in a fresh
  // list and are first tested in the next phase. Waits added by the next-frame routines above are
  // still tested in this one.
  auto waits = std::exchange(conditionWaits_, {});
  for (ConditionWait& wait : waits) {
    const Slot* slot = FindSlot(wait.routine);
    const Object* owner = slot != nullptr ? objects_.Find(slot->owner) : nullptr;
    if (owner == nullptr) {
      continue;
    }
    bool ready = false;
    // The cast holds because Start takes the owner's id from a Component.
    Guarded("a routine's condition", static_cast<const Component*>(owner)->GetGameObject(),
            [&] { ready = wait.condition(); });
    if (ready) {
      Resume(wait.routine);
    } else {
      conditionWaits_.push_back(std::move(wait));
    }
  }
}

MethodKey RoutineRunner::ResumeKey(RoutineId id) {
  const ResumeTarget target{this, id};
  MethodKey key;
  key.thunk = &ResumeThunk;
  std::memcpy(key.bytes.data(), &target, sizeof target);
  return key;
}

void RoutineRunner::ResumeThunk(Object& /*owner*/, const MethodKey& key) {
  ResumeTarget target{};
  std::memcpy(&target, key.bytes.data(), sizeof target);
  target.runner->Resume(target.id);
}

void RoutineRunner::WakeAfter(RoutineId id, double seconds, Timeline timeline) {
  const Slot* slot = FindSlot(id);
  if (slot == nullptr) {
    return;
  }
  const bool scaled = timeline == Timeline::Scaled;
  Scheduler& scheduler = scaled ? scaledCalls_ : realtimeCalls_;
  const double now = scaled ? clock_.Time() : clock_.UnscaledTime();
  // As Internal work the wait survives CancelAll on the owner, which drops only named calls.
  scheduler.Add(slot->owner, ResumeKey(id), now, seconds, Scheduler::kOnce,
                Scheduler::Kind::Internal);
}

void RoutineRunner::WakeNextFrame(RoutineId id) {
  if (Slot* slot = FindSlot(id); slot != nullptr) {
    slot->waitFrame = clock_.FrameCount();
    nextFrameWaits_.push_back(id);
  }
}

void RoutineRunner::WakeWhen(RoutineId id, std::function<bool()> condition) {
  if (FindSlot(id) != nullptr) {
    conditionWaits_.push_back({id, std::move(condition)});
  }
}

}  // namespace engine

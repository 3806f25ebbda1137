/*
 * Runs delayed and repeating calls in order of due time, then of scheduling. Each call lives in a
 * reusable slot, while a small record naming that slot sits in the heap or, for work meant for the
 * next pass, in the deferred list. A pass merges the deferred records, then fires the top of the
 * heap until nothing live is due. Cancelling only sets a flag: a slot is released when its record
 * is dropped or its call fires for the last time, so that a waiting record does not point at a
 * reused slot.
 */
#include "engine/Scheduler.h"

#include "engine/DueTolerance.h"
#include "engine/Log.h"

#include <algorithm>
#include <cassert>
#include <exception>

namespace engine {

std::uint32_t Scheduler::Allocate(const Call& call) {
  std::uint32_t slot = 0;
  if (freeSlots_.empty()) {
    slot = static_cast<std::uint32_t>(calls_.size());
    calls_.push_back(call);
  } else {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
    // Overwriting the whole entry also clears the cancelled flag of the slot's former call.
    calls_[slot] = call;
  }
  calls_[slot].used = true;
  Link(slot);
  return slot;
}

void Scheduler::Release(std::uint32_t slot) {
  Unlink(slot);
  calls_[slot].used = false;
  freeSlots_.push_back(slot);
}

// Puts the call at the head of its owner's list. Links hold slot + 1: if slot 4 joins an owner
// whose newest call is in slot 2, its next link is 3, slot 2's previous link becomes 5 and the
// head becomes 5.
void Scheduler::Link(std::uint32_t slot) {
  const std::uint32_t ownerIndex = calls_[slot].owner.index;
  if (ownerIndex >= firstOfOwner_.size()) {
    firstOfOwner_.resize(ownerIndex + 1, 0);
  }
  Call& call = calls_[slot];
  call.previousOfOwner = 0;
  call.nextOfOwner = firstOfOwner_[ownerIndex];
  if (call.nextOfOwner != 0) {
    calls_[call.nextOfOwner - 1].previousOfOwner = slot + 1;
  }
  firstOfOwner_[ownerIndex] = slot + 1;
}

void Scheduler::Unlink(std::uint32_t slot) {
  const Call& call = calls_[slot];
  if (call.previousOfOwner != 0) {
    calls_[call.previousOfOwner - 1].nextOfOwner = call.nextOfOwner;
  } else {
    firstOfOwner_[call.owner.index] = call.nextOfOwner;
  }
  if (call.nextOfOwner != 0) {
    calls_[call.nextOfOwner - 1].previousOfOwner = call.previousOfOwner;
  }
}

template <class Self, class Visit>
bool Scheduler::AnyCallOf(Self& self, ObjectId owner, Visit&& visit) {
  if (owner.index >= self.firstOfOwner_.size()) {
    return false;
  }
  for (std::uint32_t link = self.firstOfOwner_[owner.index]; link != 0;) {
    auto& call = self.calls_[link - 1];
    link = call.nextOfOwner;
    // The list is found by index alone, so it may still hold calls of an earlier object with that
    // index; comparing the full id skips them.
    if (call.owner == owner && visit(call)) {
      return true;
    }
  }
  return false;
}

void Scheduler::Add(ObjectId owner, const MethodKey& key, double now, double delay, double interval,
                    Kind kind) {
  Call call;
  call.owner = owner;
  call.key = key;
  call.interval = interval;
  call.kind = kind;
  // A delay that is not a positive number (NaN included) means "as soon as possible".
  const double wait = delay > 0.0 ? delay : 0.0;
  const Due item{now + wait, nextSequence_++, Allocate(call)};
  if (running_ && wait == 0.0) {
    deferred_.push_back(item);
  } else {
    Push(item);
  }
}

void Scheduler::Push(const Due& item) {
  heap_.push_back(item);
  std::push_heap(heap_.begin(), heap_.end(), Later{});
}

void Scheduler::MergeDeferred(double now) {
  for (Due item : deferred_) {
    if (calls_[item.slot].cancelled) {
      Release(item.slot);
      continue;
    }
    // An entry added at 2.0 and merged by a pass at 2.5 becomes due at 2.5, so it runs after calls
    // due in between.
    item.due = std::max(item.due, now);  // "next pass" means the time of that pass
    Push(item);
  }
  deferred_.clear();
}

void Scheduler::Cancel(ObjectId owner, const MethodKey& key) {
  AnyCallOf(*this, owner, [&](Call& call) {
    // The visitor returns false so that the walk goes on and marks every matching call, not just
    // the first. An earlier cancel is kept.
    call.cancelled = call.cancelled || call.key == key;
    return false;
  });
}

void Scheduler::CancelAll(ObjectId owner) {
  AnyCallOf(*this, owner, [](Call& call) {
    call.cancelled = call.cancelled || call.kind == Kind::Call;
    return false;
  });
}

bool Scheduler::IsPending(ObjectId owner, const MethodKey& key) const {
  return AnyCallOf(*this, owner,
                   [&](const Call& call) { return !call.cancelled && call.key == key; });
}

bool Scheduler::HasAnyPending(ObjectId owner) const {
  return AnyCallOf(*this, owner,
                   [](const Call& call) { return !call.cancelled && call.kind == Kind::Call; });
}

bool Scheduler::HasDue(double until) {
  while (!heap_.empty() && heap_.front().due <= until + kDueTolerance) {
    if (!calls_[heap_.front().slot].cancelled) {
      return true;
    }
    // The slot is read from the top record, so it is released before the record is popped.
    Release(heap_.front().slot);
    PopTop();
  }
  return false;
}

bool Scheduler::Fire(const Due& item) {
  // Copies: the call may schedule others, which can move the slots.
  const ObjectId owner = calls_[item.slot].owner;
  const MethodKey key = calls_[item.slot].key;
  Object* target = Object::Find(owner);
  // kOnce is negative, so a call repeats only with an interval of zero or more.
  const bool repeats = calls_[item.slot].interval >= 0.0;
  if (target == nullptr || !repeats) {
    // Freeing the slot early lets the call schedule itself afresh, possibly in this very slot. The
    // old heap record stays until AfterFire, which pops it without looking at the slot.
    Release(item.slot);  // a one-shot call is no longer pending while it runs
  }
  if (target == nullptr) {
    return false;
  }
  try {
    key.thunk(*target, key);
  } catch (const std::exception& error) {
    Log().error("a scheduled call failed: {}", error.what());
  } catch (...) {
    Log().error("a scheduled call failed with an unknown error");
  }
  if (!repeats) {
    return false;
  }
  // Checked again because the call may have cancelled its own repetition or destroyed its owner.
  if (calls_[item.slot].cancelled || Object::Find(owner) == nullptr) {
    Release(item.slot);
    return false;
  }
  return true;
}

void Scheduler::AfterFire(bool repeats) {
  assert(!heap_.empty());
  if (!repeats) {
    PopTop();
    return;
  }
  Due& top = heap_.front();
  const double interval = calls_[top.slot].interval;
  // Counts from the last due time, not from the end of the pass, so missed steps are caught up:
  // with interval 0.5, due 1.0 and a pass until 2.2, it fires at 1.0, 1.5 and 2.0 and is left due
  // at 2.5.
  top.due += interval;
  // A fresh sequence number puts the repetition behind calls already scheduled for the same
  // moment.
  top.sequence = nextSequence_++;
  if (interval > 0.0) {
    SiftDown(0);
    return;
  }
  // Copied before the pop, since `top` refers to the heap's first element.
  const Due again = top;
  PopTop();
  deferred_.push_back(again);  // a zero interval repeats once per pass
}

void Scheduler::PopTop() {
  std::pop_heap(heap_.begin(), heap_.end(), Later{});
  heap_.pop_back();
}

// Restores the heap after the entry at `index` became later. Earlier children move up into the gap
// until neither is due before the moving entry, which is then written once. It uses the same Later
// order as the standard heap calls, so the two can be mixed.
void Scheduler::SiftDown(std::size_t index) {
  const Due moving = heap_[index];
  const std::size_t size = heap_.size();
  const Later later;
  for (std::size_t child = 2 * index + 1; child < size; child = 2 * index + 1) {
    if (child + 1 < size && later(heap_[child], heap_[child + 1])) {
      ++child;  // the earlier of the two
    }
    if (!later(moving, heap_[child])) {
      break;
    }
    heap_[index] = heap_[child];
    index = child;
  }
  heap_[index] = moving;
}

std::optional<double> Scheduler::NextDue() {
  while (!heap_.empty() && calls_[heap_.front().slot].cancelled) {
    std::pop_heap(heap_.begin(), heap_.end(), Later{});
    Release(heap_.back().slot);
    heap_.pop_back();
  }
  std::optional<double> next;
  if (!heap_.empty()) {
    next = heap_.front().due;
  }
  // The deferred list is not sorted, so each live entry is compared.
  for (const Due& item : deferred_) {
    if (!calls_[item.slot].cancelled && (!next || item.due < *next)) {
      next = item.due;
    }
  }
  return next;
}

// Looks at every slot, so deferred calls count too, while cancelled calls and a one-shot call that
// is now running do not.
std::size_t Scheduler::PendingCount() const {
  return static_cast<std::size_t>(
      std::count_if(calls_.begin(), calls_.end(), [this](const Call& call) { return Live(call); }));
}

}  // namespace engine

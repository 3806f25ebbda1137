#include "engine/Scheduler.h"

#include "engine/Log.h"

#include <algorithm>
#include <exception>

namespace engine {
namespace {

// Frames that end at a due time computed in floating point may land a hair before it.
constexpr double kDueTolerance = 1e-9;

}  // namespace

std::uint32_t Scheduler::Allocate(const Call& call) {
  std::uint32_t slot = 0;
  if (freeSlots_.empty()) {
    slot = static_cast<std::uint32_t>(calls_.size());
    calls_.push_back(call);
  } else {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
    calls_[slot] = call;
  }
  calls_[slot].used = true;
  return slot;
}

void Scheduler::Release(std::uint32_t slot) {
  calls_[slot].used = false;
  freeSlots_.push_back(slot);
}

void Scheduler::Add(ObjectId owner, const MethodKey& key, double now, double delay,
                    double interval, Kind kind) {
  Call call;
  call.owner = owner;
  call.key = key;
  call.interval = interval;
  call.kind = kind;
  const Due item{now + std::max(delay, 0.0), nextSequence_++, Allocate(call)};
  if (running_ && delay <= 0.0) {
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
    item.due = std::max(item.due, now);  // "next pass" means the time of that pass
    Push(item);
  }
  deferred_.clear();
}

void Scheduler::Cancel(ObjectId owner, const MethodKey& key) {
  for (Call& call : calls_) {
    if (call.used && call.owner == owner && call.key == key) {
      call.cancelled = true;
    }
  }
}

void Scheduler::CancelAll(ObjectId owner) {
  for (Call& call : calls_) {
    if (call.used && call.kind == Kind::Call && call.owner == owner) {
      call.cancelled = true;
    }
  }
}

bool Scheduler::IsPending(ObjectId owner, const MethodKey& key) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& call) {
    return Live(call) && call.owner == owner && call.key == key;
  });
}

bool Scheduler::HasAnyPending(ObjectId owner) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& call) {
    return Live(call) && call.kind == Kind::Call && call.owner == owner;
  });
}

bool Scheduler::PopDue(double until, Due& out) {
  while (!heap_.empty() && heap_.front().due <= until + kDueTolerance) {
    std::pop_heap(heap_.begin(), heap_.end(), Later{});
    out = heap_.back();
    heap_.pop_back();
    if (!calls_[out.slot].cancelled) {
      return true;
    }
    Release(out.slot);
  }
  return false;
}

bool Scheduler::Fire(Due& item) {
  // A copy: the call may schedule others, which can move the slots.
  const Call call = calls_[item.slot];
  Object* target = Object::Find(call.owner);
  const bool repeats = call.interval >= 0.0;
  if (target == nullptr || !repeats) {
    Release(item.slot);  // a one-shot call is no longer pending while it runs
  }
  if (target == nullptr) {
    return false;
  }
  try {
    call.key.thunk(*target, call.key);
  } catch (const std::exception& error) {
    Log().error("a scheduled call failed: {}", error.what());
  } catch (...) {
    Log().error("a scheduled call failed with an unknown error");
  }
  if (!repeats) {
    return false;
  }
  if (calls_[item.slot].cancelled || Object::Find(call.owner) == nullptr) {
    Release(item.slot);
    return false;
  }
  item.sequence = nextSequence_++;
  item.due += call.interval;
  return true;
}

bool Scheduler::RunsAgainFirst(Due& item, double until) {
  const double interval = calls_[item.slot].interval;
  if (interval > 0.0 && item.due <= until + kDueTolerance &&
      (heap_.empty() || Later{}(heap_.front(), item))) {
    return true;
  }
  if (interval > 0.0) {
    Push(item);
  } else {
    deferred_.push_back(item);  // a zero interval repeats once per pass
  }
  return false;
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
  for (const Due& item : deferred_) {
    if (!calls_[item.slot].cancelled && (!next || item.due < *next)) {
      next = item.due;
    }
  }
  return next;
}

std::size_t Scheduler::PendingCount() const {
  return static_cast<std::size_t>(
      std::count_if(calls_.begin(), calls_.end(), [this](const Call& call) { return Live(call); }));
}

}  // namespace engine

#include "engine/Scheduler.h"

#include "engine/Log.h"

#include <algorithm>
#include <exception>

namespace engine {
namespace {

// Frames that end at a due time computed in floating point may land a hair before it.
constexpr double kDueTolerance = 1e-9;

}  // namespace

void Scheduler::Add(ObjectId owner, const MethodKey& key, double now, double delay,
                    double interval, Kind kind) {
  Entry entry;
  entry.due = now + std::max(delay, 0.0);
  entry.owner = owner;
  entry.key = key;
  entry.interval = interval;
  entry.kind = kind;
  entry.sequence = nextSequence_++;
  if (running_ && delay <= 0.0) {
    deferred_.push_back(entry);
  } else {
    Push(entry);
  }
}

void Scheduler::Push(Entry entry) {
  heap_.push_back(entry);
  std::push_heap(heap_.begin(), heap_.end(), Later{});
}

void Scheduler::MergeDeferred(double now) {
  for (Entry entry : deferred_) {
    entry.due = std::max(entry.due, now);  // "next pass" means the time of that pass
    Push(entry);
  }
  deferred_.clear();
}

void Scheduler::Cancel(ObjectId owner, const MethodKey& key) {
  auto matches = [&](const Entry& entry) { return entry.owner == owner && entry.key == key; };
  for (Entry& entry : heap_) {
    entry.cancelled = entry.cancelled || matches(entry);
  }
  for (Entry& entry : deferred_) {
    entry.cancelled = entry.cancelled || matches(entry);
  }
  if (current_ && matches(*current_)) {
    currentCancelled_ = true;
  }
}

void Scheduler::CancelAll(ObjectId owner) {
  auto named = [&](const Entry& entry) { return entry.kind == Kind::Call && entry.owner == owner; };
  for (Entry& entry : heap_) {
    entry.cancelled = entry.cancelled || named(entry);
  }
  for (Entry& entry : deferred_) {
    entry.cancelled = entry.cancelled || named(entry);
  }
  if (current_ && named(*current_)) {
    currentCancelled_ = true;
  }
}

bool Scheduler::IsPending(ObjectId owner, const MethodKey& key) const {
  auto live = [&](const Entry& entry) {
    return !entry.cancelled && entry.owner == owner && entry.key == key;
  };
  const bool repeatingNow = current_ && !currentCancelled_ && current_->interval >= 0.0 &&
                            current_->owner == owner && current_->key == key;
  return repeatingNow || std::any_of(heap_.begin(), heap_.end(), live) ||
         std::any_of(deferred_.begin(), deferred_.end(), live);
}

bool Scheduler::HasAnyPending(ObjectId owner) const {
  auto live = [&](const Entry& entry) {
    return !entry.cancelled && entry.kind == Kind::Call && entry.owner == owner;
  };
  return std::any_of(heap_.begin(), heap_.end(), live) ||
         std::any_of(deferred_.begin(), deferred_.end(), live);
}

bool Scheduler::PopDue(double until, Entry& out) {
  while (!heap_.empty() && heap_.front().due <= until + kDueTolerance) {
    std::pop_heap(heap_.begin(), heap_.end(), Later{});
    out = heap_.back();
    heap_.pop_back();
    if (!out.cancelled) {
      return true;
    }
  }
  return false;
}

bool Scheduler::Fire(Entry& entry) {
  Object* target = Object::Find(entry.owner);
  if (target == nullptr) {
    return false;
  }
  current_ = entry;
  currentCancelled_ = false;
  try {
    entry.key.thunk(*target, entry.key);
  } catch (const std::exception& error) {
    Log().error("a scheduled call failed: {}", error.what());
  } catch (...) {
    Log().error("a scheduled call failed with an unknown error");
  }
  const bool cancelled = currentCancelled_;
  current_.reset();
  if (entry.interval < 0.0 || cancelled || Object::Find(entry.owner) == nullptr) {
    return false;
  }
  Reschedule(entry);
  return true;
}

void Scheduler::Reschedule(Entry& entry) {
  entry.sequence = nextSequence_++;
  entry.due += entry.interval;
}

bool Scheduler::RunsAgainFirst(Entry& entry, double until) {
  const bool first = entry.interval > 0.0 && entry.due <= until + kDueTolerance &&
                     (heap_.empty() || Later{}(heap_.front(), entry));
  if (first) {
    return true;
  }
  if (entry.interval > 0.0) {
    Push(entry);
  } else {
    deferred_.push_back(entry);  // a zero interval repeats once per pass
  }
  return false;
}

std::optional<double> Scheduler::NextDue() {
  while (!heap_.empty() && heap_.front().cancelled) {
    std::pop_heap(heap_.begin(), heap_.end(), Later{});
    heap_.pop_back();
  }
  std::optional<double> next;
  if (!heap_.empty()) {
    next = heap_.front().due;
  }
  for (const Entry& entry : deferred_) {
    if (!entry.cancelled && (!next || entry.due < *next)) {
      next = entry.due;
    }
  }
  return next;
}

std::size_t Scheduler::PendingCount() const {
  auto live = [](const Entry& entry) { return !entry.cancelled; };
  return static_cast<std::size_t>(std::count_if(heap_.begin(), heap_.end(), live) +
                                  std::count_if(deferred_.begin(), deferred_.end(), live));
}

}  // namespace engine

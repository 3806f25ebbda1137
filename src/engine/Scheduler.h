// Pending calls on one timeline (scaled or real time), ordered by (due time, sequence
// number) so that calls due at the same moment run in the order they were scheduled.
// Targets are held by id and looked up when a call fires: a call of a destroyed object is
// dropped silently. A cancel only marks entries; the heap sweeps them as they surface.
// Owned by the engine; game code schedules through its components.
#pragma once

#include "engine/MethodKey.h"
#include "engine/Object.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class Scheduler {
 public:
  static constexpr double kOnce = -1.0;  // interval of a call that does not repeat

  enum class Kind {
    Call,      // a named call: cancelled by name and by "cancel all"
    Internal,  // engine work for the owner (a routine's wait, a delayed destroy)
  };

  // Schedules `key` on `owner` at now + delay; with an interval >= 0 it then repeats.
  void Add(ObjectId owner, const MethodKey& key, double now, double delay, double interval,
           Kind kind = Kind::Call);
  void Cancel(ObjectId owner, const MethodKey& key);
  // Cancels every named call of the owner; its engine work stays.
  void CancelAll(ObjectId owner);
  bool IsPending(ObjectId owner, const MethodKey& key) const;
  bool HasAnyPending(ObjectId owner) const;  // any named call

  // Runs every call due at or before `until`, each seeing the clock at its own due time
  // (through `readTimeAs`). A call scheduled while this runs with a positive delay runs in
  // the same pass if it falls due by `until`; one with no delay waits for the next pass,
  // so a call that reschedules itself at once cannot hold up the frame.
  template <class ReadTimeAs>
  void RunDue(double until, ReadTimeAs&& readTimeAs);

  // The earliest due time of a live entry, if any (entries waiting for the next pass
  // report the time they were added at, as they are due at once).
  std::optional<double> NextDue();
  std::size_t PendingCount() const;

 private:
  // What a pending call does. It keeps its slot while it is pending or repeating; the heap
  // orders only the small Due records that point at slots.
  struct Call {
    ObjectId owner;
    MethodKey key;
    double interval = kOnce;
    Kind kind = Kind::Call;
    bool cancelled = false;
    bool used = false;
    // The owner's other calls, as slot + 1 (0 ends the list), so that cancelling by name
    // visits only the owner's calls.
    std::uint32_t nextOfOwner = 0;
    std::uint32_t previousOfOwner = 0;
  };
  struct Due {
    double due = 0.0;
    std::uint64_t sequence = 0;
    std::uint32_t slot = 0;
  };
  struct Later {
    bool operator()(const Due& a, const Due& b) const {
      return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
    }
  };

  std::uint32_t Allocate(const Call& call);
  void Release(std::uint32_t slot);
  void Link(std::uint32_t slot);
  void Unlink(std::uint32_t slot);
  // Visits the owner's calls (of every generation that used its index) until `visit` is true.
  // `self` is the scheduler, const or not, so that queries and cancels share the walk.
  template <class Self, class Visit>
  static bool AnyCallOf(Self& self, ObjectId owner, Visit&& visit);
  bool Live(const Call& call) const { return call.used && !call.cancelled; }
  void Push(const Due& item);
  void PopTop();
  void SiftDown(std::size_t index);
  void MergeDeferred(double now);
  // Whether a live call is due by `until`; it is then at the top of the heap (cancelled
  // entries that surface are swept on the way).
  bool HasDue(double until);
  // Runs the call; true when it repeats. Calls it schedules are never due before it, so it
  // is still at the top of the heap afterwards.
  bool Fire(const Due& item);
  // The call at the top ran: a repetition takes its next due time and sinks to its place
  // (usually staying on top, so a move stepping many times in one frame costs little);
  // anything else leaves the heap.
  void AfterFire(bool repeats);

  std::vector<Call> calls_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<std::uint32_t> firstOfOwner_;  // by owner index: slot + 1 of its newest call
  std::vector<Due> heap_;
  std::vector<Due> deferred_;  // added during a pass with no delay
  std::uint64_t nextSequence_ = 0;
  bool running_ = false;
};

template <class ReadTimeAs>
void Scheduler::RunDue(double until, ReadTimeAs&& readTimeAs) {
  MergeDeferred(until);
  running_ = true;
  while (HasDue(until)) {
    const Due item = heap_.front();
    readTimeAs(item.due);
    AfterFire(Fire(item));
  }
  running_ = false;
}

}  // namespace engine

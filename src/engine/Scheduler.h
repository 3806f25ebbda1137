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
  bool Live(const Call& call) const { return call.used && !call.cancelled; }
  void Push(const Due& item);
  void MergeDeferred(double now);
  bool PopDue(double until, Due& out);
  // Runs the call; true when it repeats (the item then holds its next due time).
  bool Fire(Due& item);
  // A repetition due again before everything else in the heap runs at once, without the
  // round trip through the heap; otherwise it goes back into the heap.
  bool RunsAgainFirst(Due& item, double until);

  std::vector<Call> calls_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<Due> heap_;
  std::vector<Due> deferred_;  // added during a pass with no delay
  std::uint64_t nextSequence_ = 0;
  bool running_ = false;
};

template <class ReadTimeAs>
void Scheduler::RunDue(double until, ReadTimeAs&& readTimeAs) {
  MergeDeferred(until);
  running_ = true;
  Due item;
  while (PopDue(until, item)) {
    do {
      readTimeAs(item.due);
    } while (Fire(item) && RunsAgainFirst(item, until));
  }
  running_ = false;
}

}  // namespace engine

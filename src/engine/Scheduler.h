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
  struct Entry {
    double due = 0.0;
    std::uint64_t sequence = 0;
    ObjectId owner;
    MethodKey key;
    double interval = kOnce;
    Kind kind = Kind::Call;
    bool cancelled = false;
  };
  struct Later {
    bool operator()(const Entry& a, const Entry& b) const {
      return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
    }
  };

  void Push(Entry entry);
  void MergeDeferred(double now);
  bool PopDue(double until, Entry& out);
  // Runs the call; true when it repeats (the entry then holds its next due time).
  bool Fire(Entry& entry);
  void Reschedule(Entry& entry);
  // A repetition due again before everything else in the heap runs at once, without the
  // round trip through the heap; otherwise it goes back into the heap.
  bool RunsAgainFirst(Entry& entry, double until);

  std::vector<Entry> heap_;
  std::vector<Entry> deferred_;  // added during a pass with no delay
  std::uint64_t nextSequence_ = 0;
  bool running_ = false;
  std::optional<Entry> current_;  // the entry whose call is running
  bool currentCancelled_ = false;
};

template <class ReadTimeAs>
void Scheduler::RunDue(double until, ReadTimeAs&& readTimeAs) {
  MergeDeferred(until);
  running_ = true;
  Entry entry;
  while (PopDue(until, entry)) {
    do {
      readTimeAs(entry.due);
    } while (Fire(entry) && RunsAgainFirst(entry, until));
  }
  running_ = false;
}

}  // namespace engine

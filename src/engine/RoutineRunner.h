// The engine's started routines: it owns their frames, resumes them when their waits end
// and destroys them when they finish, are stopped, or their component is gone. Timed waits
// go through the engine's schedulers, so they keep the same due order as scheduled calls;
// waits for the next frame or for a condition are resumed in the frame's routine phase.
// Only the engine and the awaitables reach it: the wake-ups are private to them.
#pragma once

#include "engine/Component.h"
#include "engine/ObjectRegistry.h"
#include "engine/Routine.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Clock;
class Scheduler;
struct MethodKey;

enum class Timeline { Scaled, Real };

class RoutineRunner {
 public:
  RoutineRunner(const Clock& clock, Scheduler& scaledCalls, Scheduler& realtimeCalls,
                const ObjectRegistry& objects);
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;
  ~RoutineRunner();

  // Runs the routine at once up to its first wait.
  RoutineId Start(Component& owner, Routine routine);
  // A routine that is running right now ends at its next wait.
  void Stop(RoutineId id);
  void StopAllOf(const Component& owner);
  // Resumes the routines waiting for this frame and those whose condition now holds.
  void RunFramePhase();
  bool HasFrameWaits() const { return !nextFrameWaits_.empty() || !conditionWaits_.empty(); }
  // Destroys every routine's frame at once (the engine's end).
  void DestroyAll();

 private:
  friend struct WaitForSeconds;
  friend struct WaitForSecondsRealtime;
  friend struct NextFrame;
  friend struct Until;

  struct Slot {
    Routine::Handle handle;
    ObjectId owner;
    std::uint32_t generation = 0;
    std::int64_t waitFrame = 0;  // the frame in which a wait for the next frame began
    bool running = false;
    bool stopRequested = false;
  };
  struct ConditionWait {
    RoutineId routine;
    std::function<bool()> condition;
  };

  void WakeAfter(RoutineId id, double seconds, Timeline timeline);
  void WakeNextFrame(RoutineId id);
  void WakeWhen(RoutineId id, std::function<bool()> condition);
  void Resume(RoutineId id);
  Slot* FindSlot(RoutineId id);
  void Finish(RoutineId id);
  MethodKey ResumeKey(RoutineId id);
  static void ResumeThunk(Object& owner, const MethodKey& key);

  const Clock& clock_;
  Scheduler& scaledCalls_;
  Scheduler& realtimeCalls_;
  const ObjectRegistry& objects_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<RoutineId> nextFrameWaits_;
  std::vector<ConditionWait> conditionWaits_;
};

}  // namespace engine

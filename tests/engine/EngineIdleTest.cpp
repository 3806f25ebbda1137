// What a window asks the engine before it sleeps: whether the next frame has per-frame
// work, and how long until the next scheduled call is due.
#include "Probe.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

// The Update does nothing, but having one is enough to make the engine ask for every frame until
// Rest withdraws the wish.
class Spinner : public Component {
 public:
  void Update() override {}
  void Rest() { SetWantsUpdate(false); }
};

// The two routines wait in different ways: one has a due time that can be slept through, the other
// needs the very next frame.
class WaitingRoutine : public Component {
 public:
  Routine Realtime() { co_await WaitForSecondsRealtime{2.0}; }
  Routine NextFrameOnly() { co_await NextFrame{}; }
};

class EngineIdleTest : public ::testing::Test {
 protected:
  Journal journal;
  Engine engine;
};

TEST_F(EngineIdleTest, AnEngineWithNothingToDoNeedsNoFrameAndHasNoCallDue) {
  engine.CreateObject("empty");
  engine.Step(0.1);
  EXPECT_FALSE(engine.NeedsEveryFrame());
  EXPECT_FALSE(engine.SecondsUntilNextCall().has_value());
}

TEST_F(EngineIdleTest, PerFrameWorkIsReportedUntilItStops) {
  auto& spinner = engine.CreateObject("spinner").AddComponent<Spinner>();
  EXPECT_TRUE(engine.NeedsEveryFrame()) << "a start is pending";
  engine.Step(0.1);
  EXPECT_TRUE(engine.NeedsEveryFrame()) << "an Update runs every frame";
  spinner.Rest();
  EXPECT_FALSE(engine.NeedsEveryFrame()) << "an Update turned off costs no frame";
  spinner.GetGameObject().SetActive(false);
  EXPECT_FALSE(engine.NeedsEveryFrame());

  auto& waiter = engine.CreateObject("waiter").AddComponent<WaitingRoutine>();
  // This frame gets the pending start of the new component out of the way, so that only the
  // routine can explain the next true result.
  engine.Step(0.1);
  waiter.StartCoroutine(waiter.NextFrameOnly());
  EXPECT_TRUE(engine.NeedsEveryFrame()) << "a routine waits for the next frame";
  // The routine resumes in this frame and ends, so it asks for no further one.
  engine.Step(0.1);
  EXPECT_FALSE(engine.NeedsEveryFrame());
}

TEST_F(EngineIdleTest, TheNextCallIsMeasuredInRealSecondsOnEitherTimeline) {
  auto& probe = engine.CreateObject("probe").AddComponent<CallProbe>(journal);
  probe.Invoke(&CallProbe::A, 3.0);
  probe.Invoke(&CallProbe::B, 5.0);
  engine.Step(1.0);
  ASSERT_TRUE(engine.SecondsUntilNextCall().has_value());
  // The nearer call is due at 3.0 and one second has passed, which leaves 2.0; the call due at 5.0
  // does not count yet.
  EXPECT_DOUBLE_EQ(*engine.SecondsUntilNextCall(), 2.0);

  engine.GetClock().SetTimeScale(2.0);
  // The same 2.0 scaled seconds pass in 1.0 real second at double speed, so the answer must be
  // worked out from the current scale and not stored when the call is made.
  EXPECT_DOUBLE_EQ(*engine.SecondsUntilNextCall(), 1.0) << "scaled time runs twice as fast";

  auto& waiter = engine.CreateObject("waiter").AddComponent<WaitingRoutine>();
  engine.GetClock().SetTimeScale(0.0);
  EXPECT_FALSE(engine.SecondsUntilNextCall().has_value()) << "stopped time never falls due";
  waiter.StartCoroutine(waiter.Realtime());
  // Both invoked calls are still pending but stand still at scale zero, so the 2.0 can come only
  // from the routine.
  EXPECT_DOUBLE_EQ(*engine.SecondsUntilNextCall(), 2.0) << "real-time waits still fall due";
}

TEST_F(EngineIdleTest, CancelledAndOverdueCallsAreReportedAsTheyWillRun) {
  auto& probe = engine.CreateObject("probe").AddComponent<CallProbe>(journal);
  probe.Invoke(&CallProbe::A, 1.0);
  probe.Invoke(&CallProbe::B, 4.0);
  // The cancelled call was the earliest, so the engine has to look past it to the one due at 4.0;
  // otherwise a window would wake for nothing.
  probe.CancelInvoke(&CallProbe::A);
  EXPECT_DOUBLE_EQ(*engine.SecondsUntilNextCall(), 4.0) << "a cancelled call is not waited for";
  probe.CancelInvoke(&CallProbe::B);
  EXPECT_FALSE(engine.SecondsUntilNextCall().has_value());

  probe.Invoke(&CallProbe::C, 0.0);
  EXPECT_DOUBLE_EQ(*engine.SecondsUntilNextCall(), 0.0) << "due now, never negative";
}

}  // namespace
}  // namespace engine::testing

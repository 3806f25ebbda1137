/*
 * Drives coroutines through simulated time and compares a journal of time-stamped notes with the
 * expected one. Runner supplies the routines; the fixture owns the journal, the engine and a flag
 * that is set when a marked routine's frame is destroyed, which tells an ended routine from one
 * that is only waiting. The tests cover the kinds of wait and the ways a routine ends early: its
 * component destroyed, its object deactivated, or a stop by id or from inside.
 */
#include "Probe.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

// Sets a flag when the routine's frame is destroyed, however the routine ends.
struct EndMarker {
  bool* ended;
  ~EndMarker() { *ended = true; }
};

class Runner : public CallProbe {
 public:
  Runner(Journal& journal, bool& endedFlag) : CallProbe(journal), ended(endedFlag) {}
  bool& ended;  // outlives the component, so a test can read it after destruction
  bool go = false;

  Routine Timed() {
    // Lives in the coroutine frame, so it is destroyed both when the body finishes and when the
    // frame is torn down during a wait. It is built only once the body starts, so a routine that
    // never ran leaves the flag alone.
    EndMarker marker{&ended};
    Note("begin");
    co_await WaitForSeconds{1.0};
    Note("after-1s");
    co_await NextFrame{};
    Note("next-frame");
    co_await Until{[this] { return go; }};
    Note("condition");
  }

  Routine Realtime() {
    co_await WaitForSecondsRealtime{1.0};
    Note("real-1s");
  }

  Routine StopsItself() {
    EndMarker marker{&ended};
    Note("once");
    // This does not cut the body short: it runs on to the next co_await, and the frame ends there.
    // That is why the flag is already set when StartCoroutine returns.
    StopAllCoroutines();
    co_await WaitForSeconds{0.1};
    Note("never");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  Journal journal;
  Engine engine;
  bool ended = false;
  // Must stay below the journal, the engine and the flag, since its initialiser uses all three.
  Runner& runner = engine.CreateObject("runner").AddComponent<Runner>(journal, ended);
};

TEST_F(RoutineTest, ARoutineWaitsForSecondsAFrameAndACondition) {
  // With quarter-second frames the waits end at 1.0 and 1.25. The next second, up to 2.25, adds no
  // entry because go is still false; once it is set, the frame at 2.5 sees it.
  engine.SetFrameLength(0.25);
  runner.StartCoroutine(runner.Timed());
  EXPECT_EQ(journal, (Journal{"begin@0.000"}));
  engine.Advance(1.0);
  EXPECT_EQ(journal.back(), "after-1s@1.000");
  engine.Advance(0.25);
  EXPECT_EQ(journal.back(), "next-frame@1.250");
  engine.Advance(1.0);
  EXPECT_EQ(journal.size(), 3U);
  runner.go = true;
  engine.Advance(0.25);
  EXPECT_EQ(journal.back(), "condition@2.500");
  EXPECT_TRUE(ended);
}

TEST_F(RoutineTest, ARoutineEndsWithItsComponent) {
  runner.StartCoroutine(runner.Timed());
  engine.Destroy(runner.GetGameObject());
  EXPECT_FALSE(ended) << "the component lives until the end of the frame";
  engine.Advance(2.0);
  EXPECT_TRUE(ended);
  EXPECT_EQ(journal, (Journal{"begin@0.000"}));
}

TEST_F(RoutineTest, DeactivatingTheObjectEndsItsRoutines) {
  runner.StartCoroutine(runner.Timed());
  runner.GetGameObject().SetActive(false);
  // Deactivation ends the routine at once, while Destroy leaves it until the end of the frame.
  // Activating the object again does not bring the routine back.
  EXPECT_TRUE(ended);
  runner.GetGameObject().SetActive(true);
  engine.Advance(2.0);
  EXPECT_EQ(journal, (Journal{"begin@0.000"}));
  EXPECT_NE(runner.StartCoroutine(runner.Realtime()), RoutineId{}) << "active again, it may start";
}

TEST_F(RoutineTest, AnInactiveObjectCannotStartARoutine) {
  runner.GetGameObject().SetActive(false);
  // A default RoutineId is the sign of a refused start.
  EXPECT_EQ(runner.StartCoroutine(runner.Timed()), RoutineId{});
  engine.Advance(2.0);
  EXPECT_TRUE(journal.empty()) << "the routine's body never ran";
}

TEST_F(RoutineTest, ARoutineCanStopItselfAndEndsAtItsNextWait) {
  runner.StartCoroutine(runner.StopsItself());
  EXPECT_TRUE(ended);
  engine.Advance(1.0);
  EXPECT_EQ(journal, (Journal{"once@0.000"}));
}

TEST_F(RoutineTest, StoppingOneRoutineLeavesTheOthers) {
  const RoutineId timed = runner.StartCoroutine(runner.Timed());
  runner.StartCoroutine(runner.Realtime());
  runner.StopCoroutine(timed);
  engine.Advance(1.5);
  EXPECT_EQ(journal, (Journal{"begin@0.000", "real-1s@1.000"}));
}

TEST_F(RoutineTest, RealTimeWaitsIgnoreTheTimeScale) {
  engine.GetClock().SetTimeScale(0.5);
  runner.StartCoroutine(runner.Realtime());
  runner.StartCoroutine(runner.Timed());
  engine.Advance(1.0);
  // Notes carry scaled time. At scale 0.5 one real second is 0.5 scaled seconds, so the real-time
  // wait is stamped 0.500 and the scaled one needs two real seconds to reach 1.000.
  EXPECT_EQ(journal, (Journal{"begin@0.000", "real-1s@0.500"}));
  engine.Advance(1.0);
  EXPECT_EQ(journal.back(), "after-1s@1.000");
}

}  // namespace
}  // namespace engine::testing

/*
 * Drives the timer ring with the engine clock and compares its fill with the same sum built up in
 * the test. The ring fills in steps of 0.01 s, empties and stops itself once the sum passes 1, and
 * starts from empty again after a stop or a restart.
 */
#include "table/PlayerTimerCtrl.h"

#include "engine/Engine.h"
#include "engine/Image.h"

#include <gtest/gtest.h>

namespace table {
namespace {

class PlayerTimerCtrlTest : public ::testing::Test {
 protected:
  // The fill after `steps` steps, added up in single precision as the ring does.
  static float FillAfter(int steps) {
    // Added step by step, because a multiplication would round differently from the ring's own
    // sum.
    float fill = 0.0f;
    for (int i = 0; i < steps; ++i) {
      fill += PlayerTimerCtrl::kFillStep;
    }
    return fill;
  }

  double Now() const { return engine.GetClock().Time(); }
  void AdvanceTo(double time) { engine.Advance(time - Now()); }

  engine::Engine engine;
  // Members are built in the order they are declared: the engine before its object, and the ring
  // before the timer that refers to it.
  engine::GameObject& object = engine.CreateObject("PlayerTimer");
  engine::Image& ring = object.AddComponent<engine::Image>();
  PlayerTimerCtrl& timer = object.AddComponent<PlayerTimerCtrl>();
};

TEST_F(PlayerTimerCtrlTest, TheRingStartsEmptyAndStopsItselfAtTheSixHundredSixtySeventhStep) {
  EXPECT_EQ(timer.StrokeIMg, &ring);
  EXPECT_FLOAT_EQ(ring.FillAmount(), 0.0f) << "stopped when created";
  // These guard the step numbers in the test: a different kFillStep fails here and not at the
  // timed checks.
  ASSERT_LE(FillAfter(666), 1.0f);
  ASSERT_GT(FillAfter(667), 1.0f);

  const double started = Now();
  timer.StartAnimation();
  // Steps fall due at once and then every 0.01 s: the 666th at 6.65 s, the 667th at 6.66 s.
  AdvanceTo(started + 6.655);
  EXPECT_TRUE(timer.IsInvoking(&PlayerTimerCtrl::UpdateStroke));
  EXPECT_FLOAT_EQ(timer.FillAmount, FillAfter(666));
  EXPECT_FLOAT_EQ(ring.FillAmount(), FillAfter(666));
  AdvanceTo(started + 6.665);
  EXPECT_FALSE(timer.IsInvoking(&PlayerTimerCtrl::UpdateStroke));
  EXPECT_FLOAT_EQ(timer.FillAmount, 0.0f);
  EXPECT_FLOAT_EQ(ring.FillAmount(), 0.0f);
}

TEST_F(PlayerTimerCtrlTest, StoppingEmptiesTheRingAndStartingAgainBeginsFromEmpty) {
  const double started = Now();
  timer.StartAnimation();
  // Steps at 0, 0.01 and so on up to 1.00 s make 101; the extra 0.005 s keeps the reading clear of
  // a step.
  AdvanceTo(started + 1.005);  // 101 steps
  EXPECT_FLOAT_EQ(timer.FillAmount, FillAfter(101));
  const double restarted = Now();
  // Started while still running. If the earlier repetition went on beside the new one, more than
  // two steps would be counted.
  timer.StartAnimation();
  AdvanceTo(restarted + 0.015);  // 2 steps since the restart
  EXPECT_FLOAT_EQ(timer.FillAmount, FillAfter(2));

  timer.StopAnimtion();
  EXPECT_FLOAT_EQ(ring.FillAmount(), 0.0f);
  engine.Advance(1.0);
  EXPECT_FLOAT_EQ(timer.FillAmount, 0.0f) << "no step after the stop";
}

}  // namespace
}  // namespace table

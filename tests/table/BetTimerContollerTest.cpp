/*
 * Checks that the betting countdown closes betting when its animation runs out, and that starting
 * it again discards the time already run. PressChip serves as the probe: it succeeds while betting
 * is open and fails once it has closed. Times are measured from a moment read just before
 * StartBettingAnim.
 */
#include "PlayerActionsFixture.h"

#include "engine/Animation.h"
#include "table/BetTimerContoller.h"

namespace table::testing {
namespace {

using core::ChipType;

class BetTimerContollerTest : public PlayerActionsFixture {
 protected:
  BetTimerContoller& Timer() { return *Spawner().BetTimer.Get(); }
  bool TimerShown() { return Timer().GetGameObject().ActiveSelf(); }
  // Taken from the clip itself, so the tests follow the animation if its length changes.
  double CountdownLength() { return Timer().Anim->ClipLength(BetTimerContoller::kClip); }
};

TEST_F(BetTimerContollerTest, TheCountdownEndsBettingWhenItRunsOut) {
  EXPECT_FALSE(TimerShown());
  ASSERT_TRUE(PressChip(ChipType::Hundred));
  const double started = Now();
  Spawner().StartBettingAnim();
  EXPECT_TRUE(TimerShown());
  EXPECT_EQ(core::GameData::CurrentGameStatus, core::GameStatus::BettingStarted);
  ASSERT_GT(CountdownLength(), 0.0);

  AdvanceTo(started + CountdownLength() - kMargin);
  EXPECT_TRUE(Shown(Controls().DealButton));
  EXPECT_TRUE(PressChip(ChipType::Hundred));
  AdvanceTo(started + CountdownLength() + 2 * kMargin);
  EXPECT_TRUE(VisibleActionButtons().empty());
  EXPECT_FALSE(PressChip(ChipType::Hundred)) << "the chips no longer react";
}

TEST_F(BetTimerContollerTest, StartingAgainRewindsTheCountdown) {
  const double first = Now();
  Spawner().StartBettingAnim();
  AdvanceTo(first + CountdownLength() / 2);
  const double second = Now();
  Spawner().StartBettingAnim();
  EXPECT_DOUBLE_EQ(Timer().Anim->ClipTime(), 0.0);
  // Past the end of the first countdown but only about halfway through the second, so a chip that
  // still reacts shows that the restart replaced the first end.
  AdvanceTo(first + CountdownLength() + kMargin);
  EXPECT_TRUE(PressChip(ChipType::Hundred)) << "the first countdown no longer counts";
  AdvanceTo(second + CountdownLength() + 2 * kMargin);
  EXPECT_FALSE(PressChip(ChipType::Hundred));
}

}  // namespace
}  // namespace table::testing

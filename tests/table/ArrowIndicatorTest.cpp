/*
 * Checks that the arrow stands at the hand being played after a split and is hidden when the turn
 * ends. The tests split a pair of eights and then finish hand 0 by standing, doubling or busting,
 * each of which must send the arrow on to hand 1. The arrow has already moved when the button
 * press returns, so its position is checked without advancing the clock.
 */
#include "PlayerActionsFixture.h"
#include "TableFixture.h"

#include "engine/Animation.h"
#include "table/ArrowIndicator.h"

namespace table::testing {
namespace {

using core::ChipType;

class ArrowIndicatorTest : public PlayerActionsFixture {
 protected:
  ArrowIndicator& Arrow() { return *Manager().Arrow.Get(); }
  bool ArrowShown() { return Arrow().GetGameObject().ActiveSelf(); }
  engine::Vector3 ArrowAt() { return Arrow().GetTransform().Position(); }

  // A pair of eights against the dealer's 17, split into 8+3 (hand 1) and 8+2 (hand 0).
  void SplitEights() {
    ASSERT_TRUE(BetAndPressDeal({ChipType::Hundred}, {Rank(8), Rank(10), Rank(8), Rank(7)}));
    // The 3 is drawn first and goes to hand 1, and the 2 goes to hand 0.
    StackShoe({Rank(3), Rank(2)});
    ASSERT_TRUE(Press(Controls().SplitButton));
  }
  // Called before the first press on a hand that has just become current, so that the switch to it
  // is over.
  void WaitForTheHandSwitch() { engine.Advance(kHandSwitch + kMargin); }
};

TEST_F(ArrowIndicatorTest, TheArrowFollowsThePlayedHandOfASplitAndLeavesWithTheTurn) {
  ASSERT_TRUE(Manager().Arrow) << "the table's \"CurrentHandIndicator\"";
  EXPECT_FALSE(ArrowShown()) << "hidden when the table starts";

  SplitEights();
  ASSERT_EQ(Player().PlayerHands.size(), 2U);
  EXPECT_TRUE(ArrowShown());
  EXPECT_TRUE(Near(ArrowAt(), PlayerHand(0).GetPosition())) << "hand 0 is played first";
  const engine::Animation* bob = Arrow().Anim.Get();
  ASSERT_NE(bob, nullptr);
  WaitForTheHandSwitch();
  EXPECT_TRUE(bob->IsPlaying(ArrowIndicator::kClip)) << "the bob loops while it shows";

  ASSERT_TRUE(Press(Controls().StandButton));
  EXPECT_TRUE(Near(ArrowAt(), PlayerHand(1).GetPosition()));
  WaitForTheHandSwitch();
  ASSERT_TRUE(Press(Controls().StandButton));
  EXPECT_FALSE(ArrowShown()) << "the turn is over";
  EXPECT_FALSE(bob->IsPlaying());
}

TEST_F(ArrowIndicatorTest, ADoubleOnTheFirstHandMovesTheArrowToTheSecond) {
  SplitEights();
  WaitForTheHandSwitch();
  // Hand 0 becomes 8 + 2 + 5 = 15, so it ends because of the double and not because it reached 21
  // or went bust.
  StackShoe({Rank(5)});
  ASSERT_TRUE(Press(Controls().Button2X));
  EXPECT_TRUE(ArrowShown());
  EXPECT_TRUE(Near(ArrowAt(), PlayerHand(1).GetPosition()));
}

TEST_F(ArrowIndicatorTest, AHitThatFinishesTheFirstHandMovesTheArrowToTheSecond) {
  SplitEights();
  WaitForTheHandSwitch();
  StackShoe({Rank(13), Rank(12)});  // 8+2+10 = 20, then 20+10 busts
  ASSERT_TRUE(Press(Controls().HitButton));
  ASSERT_TRUE(Press(Controls().HitButton));
  EXPECT_EQ(Player().PlayerCurrentHandIndex, 1);
  EXPECT_TRUE(Near(ArrowAt(), PlayerHand(1).GetPosition()));
}

}  // namespace
}  // namespace table::testing

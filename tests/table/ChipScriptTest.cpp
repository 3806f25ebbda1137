/*
 * Checks how a single chip travels: placed at once, gliding to its bet, or sent on later after a
 * delay. While a chip is on its way MoveToTheZone is invoked repeatedly, so IsInvoking tells
 * whether it still moves, and the invocation must end on arrival. Positions are compared exactly
 * while a chip should lie still, and within 1e-5 once it has glided to a target.
 */
#include "ChipTable.h"

namespace table::testing {
namespace {

using ChipScriptTest = ChipTableTest;

constexpr engine::Vector3 kBetPoint{1.0f, -1.0f, -5.0f};
constexpr engine::Vector3 kDealerPoint{0.0f, 3.0f, 0.0f};
constexpr engine::Vector3 kWinPoint{-4.0f, -2.0f, 0.0f};

// Distance along the way from `from` to `to`, as a share of it (1 at the target, above 1 past it).
float ShareOfTheWay(engine::Vector3 position, engine::Vector3 from, engine::Vector3 to) {
  // Projects the distance covered onto the whole way. From (0,0,0) to (2,0,0), a chip at (1,0,0)
  // gives 2 / 4 = 0.5. The two ends must differ, or this divides by zero.
  const engine::Vector3 way = to - from;
  const engine::Vector3 gone = position - from;
  return (gone.x * way.x + gone.y * way.y + gone.z * way.z) /
         (way.x * way.x + way.y * way.y + way.z * way.z);
}

TEST_F(ChipScriptTest, WithoutAnimationTheChipLiesAtItsDestinationAtOnce) {
  ChipScript& chip = PlacedChip(kBetPoint);
  EXPECT_TRUE(Near(Where(chip), kBetPoint, 0.0f));
  EXPECT_TRUE(Near(chip.ChipFinalPosition, kBetPoint, 0.0f));
  EXPECT_FALSE(chip.IsInvoking(&ChipScript::MoveToTheZone));
}

TEST_F(ChipScriptTest, TheAnimatedChipGlidesFromWhereItWasMadeAndStopsAtItsDestination) {
  ChipScript* chip = creator.CreateChip(core::ChipType::Fifty, kParticipantPoint, kBetPoint, true);
  ASSERT_NE(chip, nullptr);
  EXPECT_TRUE(Near(Where(*chip), kParticipantPoint, 0.0f)) << "the glide starts next frame";
  EXPECT_TRUE(chip->IsInvoking(&ChipScript::MoveToTheZone));

  engine.Advance(0.1);
  const float share = ShareOfTheWay(Where(*chip), kParticipantPoint, kBetPoint);
  EXPECT_GT(share, 0.2f) << "on its way";
  EXPECT_LT(share, 0.9f) << "not there yet";

  engine.Advance(3.0);
  EXPECT_TRUE(Near(Where(*chip), kBetPoint, 1e-5f));
  EXPECT_FALSE(chip->IsInvoking(&ChipScript::MoveToTheZone));
}

// The headless simulator may run a whole second as one frame; a step then covers the whole
// remaining way and no more.
TEST_F(ChipScriptTest, OneLongFrameBringsTheChipExactlyToItsTargetWithoutOvershoot) {
  const struct {
    const char* what;
    bool viaLaterMove;
  } cases[] = {{"placing glide", false}, {"later move", true}};
  // For the later move the chip is made without animation, so it already lies at the bet and only
  // the second move is tested. Its 0.3 s delay and the whole glide must then fit into the single 1
  // s frame.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ChipScript* chip =
        creator.CreateChip(core::ChipType::Hundred, kParticipantPoint, kBetPoint, !c.viaLaterMove);
    ASSERT_NE(chip, nullptr);
    const engine::Vector3 target = c.viaLaterMove ? kDealerPoint : kBetPoint;
    if (c.viaLaterMove) {
      chip->MoveChipsToAnotherZone(kDealerPoint, 0.3f);
    }
    engine.Step(1.0);
    EXPECT_TRUE(Near(Where(*chip), target, 1e-5f));
    EXPECT_FALSE(chip->IsInvoking(&ChipScript::MoveToTheZone));
  }
}

TEST_F(ChipScriptTest, ALaterMoveWaitsItsDelayThenGoesToTheNewTarget) {
  ChipScript& chip = PlacedChip(kBetPoint);
  chip.MoveChipsToAnotherZone(kWinPoint, 0.5f);
  // Stops just before the 0.5 s delay ends; the next advance reaches 0.59 s, when the chip must
  // have left but need not have arrived.
  engine.Advance(0.49);
  EXPECT_TRUE(Near(Where(chip), kBetPoint, 0.0f)) << "waits out the delay";
  engine.Advance(0.1);
  EXPECT_FALSE(Near(Where(chip), kBetPoint, 0.01f)) << "set off";
  engine.Advance(3.0);
  EXPECT_TRUE(Near(Where(chip), kWinPoint, 1e-5f));
  EXPECT_FALSE(chip.IsInvoking(&ChipScript::MoveToTheZone));
}

TEST_F(ChipScriptTest, OfTwoMovesTheLastTargetWinsWhicheverDelayRunsOutFirst) {
  const struct {
    float firstDelay;
    float secondDelay;
  } cases[] = {{0.6f, 0.9f}, {0.9f, 0.6f}, {0.0f, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.firstDelay << " then " << c.secondDelay);
    ChipScript& chip = PlacedChip(kBetPoint);
    chip.MoveChipsToAnotherZone(kWinPoint, c.firstDelay);
    // The second order comes 0.3 s after the first. With delays of 0.6 and 0.9 the first runs out
    // at 0.6 s and the second at 1.2 s; with none, the first move has already set off when the new
    // target arrives.
    engine.Advance(0.3);
    chip.MoveChipsToAnotherZone(kDealerPoint, c.secondDelay);
    engine.Advance(4.0);
    EXPECT_TRUE(Near(Where(chip), kDealerPoint, 1e-5f));
    // One invocation left over from either order would still show here after 4 s.
    EXPECT_FALSE(chip.IsInvoking(&ChipScript::MoveToTheZone));
  }
}

TEST_F(ChipScriptTest, ReparentingKeepsTheChipWhereItLies) {
  ChipScript& chip = PlacedChip(kBetPoint);
  engine::GameObject& hand = engine.CreateObject("PlayerHand");
  // The hand stands away from the origin, so a chip that kept its local position instead of its
  // world position would visibly jump.
  hand.GetTransform().SetPosition({3.0f, 1.0f, 0.0f});
  chip.SetParent(&hand);
  EXPECT_EQ(chip.GetGameObject().Parent(), &hand);
  EXPECT_TRUE(Near(Where(chip), kBetPoint));
}

}  // namespace
}  // namespace table::testing

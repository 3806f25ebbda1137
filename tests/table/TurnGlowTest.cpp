/*
 * Covers the turn glow twice: first its rotation alone on a bare engine object, then its showing
 * and hiding at a full table, where the spawner's turn events drive both the glow and the player's
 * timer ring.
 */
#include "SinglePlayerTableFixture.h"

#include "table/PlayerTimerCtrl.h"
#include "table/TurnGlow.h"

namespace table::testing {
namespace {

TEST(TurnGlowTest, TheGlowTurnsByTheUnsignedAngleFromLeftTowardsThePoint) {
  engine::Engine engine;
  auto& glow = engine.CreateObject("TurnGlow").AddComponent<TurnGlow>();
  // Off the origin, so an angle taken from the target's absolute position would fail: the offset
  // (-2, -2) lands on (-1, 0), which would read as 0 degrees instead of 45.
  glow.GetTransform().SetPosition({1.0f, 2.0f, 0.0f});
  // Depth must not count: with z included, the above left case would give about 70 degrees. A zero
  // offset has no direction and must still yield 0.
  const struct {
    const char* what;
    engine::Vector3 offset;
    float degrees;
  } cases[] = {
      {"to the left", {-3.0f, 0.0f, 0.0f}, 0.0f},
      {"below left", {-2.0f, -2.0f, 0.0f}, 45.0f},
      {"straight below", {0.0f, -4.0f, 0.0f}, 90.0f},
      {"below right", {2.0f, -2.0f, 0.0f}, 135.0f},
      {"to the right", {5.0f, 0.0f, 0.0f}, 180.0f},
      {"above left: the angle has no sign", {-2.0f, 2.0f, 5.0f}, 45.0f},
      {"its own place", {0.0f, 0.0f, 0.0f}, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    glow.RotateChangeGlow(glow.GetTransform().Position() + c.offset);
    EXPECT_NEAR(glow.GetTransform().Rotation(), c.degrees, 1e-3f);
  }
}

class TurnMarksTest : public SinglePlayerTableFixture {
 protected:
  TurnGlow& Glow() { return *Spawner().Turn_Glow.Get(); }
  PlayerTimerCtrl& Ring() { return *Player().PlayerTimeAnimation.Get(); }
  bool RingRuns() { return Ring().IsInvoking(&PlayerTimerCtrl::UpdateStroke); }
};

TEST_F(TurnMarksTest, ATurnShowsTheGlowTowardsTheSeatAndRunsTheRingUntilTheTurnEnds) {
  EXPECT_FALSE(Glow().GetGameObject().ActiveSelf()) << "hidden when the table starts";
  EXPECT_FALSE(RingRuns());

  Spawner().OnTurnChanged(2);
  EXPECT_TRUE(Glow().GetGameObject().ActiveSelf());
  // Equal x leaves a purely vertical offset, which is what makes 90 degrees the right expectation
  // below.
  ASSERT_FLOAT_EQ(Spawner().GetSeatPosition(2).x, Glow().GetTransform().Position().x);
  EXPECT_NEAR(Glow().GetTransform().Rotation(), 90.0f, 1e-3f) << "seat 2 is straight below";
  engine.Advance(0.5);
  EXPECT_TRUE(RingRuns());
  EXPECT_GT(Ring().FillAmount, 0.0f);

  Player().YourTurnIsOver();
  EXPECT_FALSE(RingRuns());
  EXPECT_FLOAT_EQ(Ring().FillAmount, 0.0f);

  // A new turn is needed first, because the ring has already stopped and the last check would
  // otherwise prove nothing.
  Spawner().OnTurnChanged(2);
  Spawner().OnPlayersMoveFinished();
  EXPECT_FALSE(Glow().GetGameObject().ActiveSelf()) << "the dealer's move hides the glow";
  EXPECT_FALSE(RingRuns());
}

}  // namespace
}  // namespace table::testing

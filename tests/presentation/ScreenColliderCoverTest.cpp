/*
 * Checks a cover that fills the camera's view and swallows taps until it hides. The tests send
 * taps at world points and count those that reach a seat underneath, so they see both the cover's
 * size and its place in front. Hiding takes effect after a delay, and a later showing cancels it.
 */
#include "presentation/ScreenColliderCover.h"

#include "engine/Engine.h"
#include "engine/TapArea.h"

#include <gtest/gtest.h>

namespace presentation {
namespace {

// Inside the seat's 2 x 2 area around the origin and also inside the view, so the cover and the
// seat compete for this tap.
constexpr engine::Vector3 kSeatPoint{0.5f, 0.5f, 0};

class ScreenColliderCoverTest : public ::testing::Test {
 protected:
  // The camera is moved off the origin before the first frame, so a cover centred on the origin
  // would miss part of the view.
  ScreenColliderCoverTest() {
    // 800 x 480 pixels showing 10 units high: a view of 50/3 x 10 units around (2, 1).
    engine.GetScreen().SetCameraPosition({2, 1, 0});
    seat.SetSize(2, 2);
    seat.AddListener([this] { ++seatTaps; });
  }

  engine::Engine engine;
  engine::GameObject& cover = engine.CreateObject("ScreenCover");
  ScreenColliderCover& screenCover = cover.AddComponent<ScreenColliderCover>();
  // Made after the cover, so it would be on top unless the cover comes in front.
  engine::TapArea& seat = engine.CreateObject("Seat").AddComponent<engine::TapArea>();
  int seatTaps = 0;
};

TEST_F(ScreenColliderCoverTest, CoversTheViewAndTakesItsTapsForTheFirstSecond) {
  engine.Step(engine.FrameLength());
  const engine::Vector3 scale = cover.GetTransform().LocalScale();
  EXPECT_NEAR(scale.x, 50.0f / 3.0f, 1e-4f);
  EXPECT_NEAR(scale.y, 10.0f, 1e-4f);
  EXPECT_EQ(scale.z, 1.0f);

  // The view reaches 25/3 units left of x = 2 and 5 units above y = 1. Stepping 0.01 inside gives
  // about (-6.32, 5.99), its top left corner.
  const engine::Vector3 viewCorner{2 - 25.0f / 3.0f + 0.01f, 1 + 5 - 0.01f, 0};
  EXPECT_TRUE(engine.GetInput().TapAt(viewCorner)) << "the cover reaches the view's corners";
  EXPECT_TRUE(engine.GetInput().TapAt(kSeatPoint));
  EXPECT_EQ(seatTaps, 0) << "the seat under the cover is not reached";

  // Nobody asked for this hide: the cover goes by itself once the delay has passed from its start.
  engine.Advance(ScreenColliderCover::kHideDelay);
  EXPECT_FALSE(screenCover.IsShown());
  EXPECT_TRUE(engine.GetInput().TapAt(kSeatPoint));
  EXPECT_EQ(seatTaps, 1);
  EXPECT_FALSE(engine.GetInput().TapAt(viewCorner)) << "nothing else is there";
}

TEST_F(ScreenColliderCoverTest, AHideWaitsOneSecondAndALaterShowingOutlastsIt) {
  engine.Advance(ScreenColliderCover::kHideDelay + 0.1);
  ASSERT_FALSE(screenCover.IsShown());
  // Lies over the first seat and shares its counter, so a tap reaching either seat would be
  // noticed.
  auto& laterSeat = engine.CreateObject("LaterSeat").AddComponent<engine::TapArea>();
  laterSeat.AddListener([this] { ++seatTaps; });

  screenCover.SetObjectStatusTo(true);
  screenCover.SetObjectStatusTo(false);
  EXPECT_TRUE(screenCover.IsShown());
  // 0.99 s after the hide was asked for the cover still stands; the 0.02 s below takes it past 1
  // s.
  engine.Advance(ScreenColliderCover::kHideDelay - 0.01);
  EXPECT_TRUE(screenCover.IsShown());
  EXPECT_TRUE(engine.GetInput().TapAt(kSeatPoint));
  EXPECT_EQ(seatTaps, 0) << "shown again in front of the seats, even one made later";
  engine.Advance(0.02);
  EXPECT_FALSE(screenCover.IsShown()) << "gone 1 s after the hide";

  // The same two calls in the opposite order. Twice the delay gives the earlier hide ample time to
  // fall due if it were still pending.
  screenCover.SetObjectStatusTo(false);
  screenCover.SetObjectStatusTo(true);
  engine.Advance(ScreenColliderCover::kHideDelay * 2);
  EXPECT_TRUE(screenCover.IsShown()) << "the hide asked before the showing is dropped";
}

}  // namespace
}  // namespace presentation

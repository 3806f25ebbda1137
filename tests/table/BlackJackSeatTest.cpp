/*
 * Checks when a seat takes taps and shows its picture, and where it sends chips. Occupancy and
 * interaction are set by separate calls, and a seat is open only when it is free and interaction
 * is allowed. SeatIsOccupied also reopens a free seat, so the order of the two calls matters.
 */
#include "SeatFixture.h"

#include "engine/Random.h"

#include <set>

namespace table::testing {
namespace {

using BlackJackSeatTest = SeatFixture;

TEST_F(BlackJackSeatTest, OnlyAFreeSeatOpenToInteractionTakesTapsAndShowsItsPicture) {
  AddSeats(1);
  BlackJackSeat& seat = Seat(0);
  const struct {
    bool occupied;
    bool interaction;
    bool open;
  } cases[] = {
      {false, true, true},
      {false, false, false},
      {true, true, false},  // taking taps again leaves an occupied seat closed
      {true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "occupied " << c.occupied << ", interaction " << c.interaction);
    // This call settles the seat by occupancy alone, which gives each row a known start. The
    // interaction call after it can close a free seat but cannot open an occupied one.
    seat.SeatIsOccupied(c.occupied);
    EXPECT_EQ(Tappable(seat), !c.occupied) << "occupancy alone decides after SeatIsOccupied";
    EXPECT_EQ(PictureShown(seat), !c.occupied);
    seat.ChangeInteractionStatusTo(c.interaction);
    EXPECT_EQ(Tappable(seat), c.open);
    EXPECT_EQ(PictureShown(seat), c.open);
    EXPECT_EQ(seat.Occupied, c.occupied) << "interaction never changes occupancy";
  }
}

TEST_F(BlackJackSeatTest, AStartingSeatAppliesItsStoredOccupancyAndBindsTheHandler) {
  // The second argument lists the seats that start occupied, here seat 1.
  AddSeats(2, {1});
  EXPECT_TRUE(Tappable(Seat(0)));
  EXPECT_FALSE(Tappable(Seat(1)));
  EXPECT_FALSE(PictureShown(Seat(1)));

  Seat(1).ChangeInteractionStatusTo(false);
  // Written straight to the field, which does not reopen the seat. The seat is open again only
  // after the handler runs.
  Seat(1).Occupied = false;
  ASSERT_TRUE(Seat(1).NewEvent);
  Seat(1).NewEvent();
  EXPECT_TRUE(Tappable(Seat(1))) << "the handler applies the occupancy as it is now";
  EXPECT_TRUE(PictureShown(Seat(1)));
}

TEST_F(BlackJackSeatTest, HidingASeatHidesItsPictureAndTheWholeSeat) {
  AddSeats(1);
  BlackJackSeat& seat = Seat(0);
  seat.SetObjectStatusTo(false);
  EXPECT_FALSE(seat.GetGameObject().ActiveSelf());
  EXPECT_FALSE(PictureShown(seat));
  EXPECT_FALSE(seat.ColliderAttached->Tap()) << "a hidden seat takes no tap";
  seat.SetObjectStatusTo(true);
  EXPECT_TRUE(seat.GetGameObject().ActiveSelf());
  EXPECT_TRUE(PictureShown(seat));
  EXPECT_TRUE(seat.ColliderAttached->Tap());
}

TEST_F(BlackJackSeatTest, ChipsScatterAroundTheChipPointNearerTheViewer) {
  AddSeats(1);
  BlackJackSeat& seat = Seat(0);
  const engine::Vector3 point = ChipPointOf(0);
  EXPECT_EQ(seat.ExactChipAreaPosition(), point);
  EXPECT_EQ(seat.GetPosition(), PlaceOf(0));
  std::set<float> xs;
  for (int i = 0; i < 50; ++i) {
    const engine::Vector3 chip = seat.GetChipsAreaPosition();
    // The expected depth is 5 units less in z than the chip point, which brings the chip nearer
    // the viewer.
    EXPECT_TRUE(AroundChipPoint(chip, point, point.z - 5.0f));
    xs.insert(chip.x);
  }
  // Among 50 random offsets a few x values may coincide, so the limit leaves room for repeats.
  EXPECT_GT(xs.size(), 40u) << "each chip gets its own offset";
  // The scatter is cosmetic: the game's stream is where a fresh one of the same seed is.
  engine::Random fresh = engine::Random::FromSeed(kSeed, "game");
  // If the 50 scattered chips had drawn from the game's stream, it would be ahead of the fresh one
  // and the next numbers would differ.
  EXPECT_EQ(engine.GameRandom().NextUint32(), fresh.NextUint32());
}

TEST_F(BlackJackSeatTest, AGentlyPlacedSeatSendsItsChipsToTheWorldOrigin) {
  AddSeats(1);
  Seat(0).GentlyPlaced = true;
  EXPECT_EQ(Seat(0).GetChipsAreaPosition(), engine::Vector3{});
  // Asked twice to show that the answer repeats, with no random offset and without using up the
  // flag.
  EXPECT_EQ(Seat(0).GetChipsAreaPosition(), engine::Vector3{});
}

}  // namespace
}  // namespace table::testing

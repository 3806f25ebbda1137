/*
 * Tests the seat manager on five free seats: looking up chip positions by seat number, marking
 * seats occupied or free, and switching interaction and visibility for the whole row. Occupancy is
 * read back mainly through which tap areas are enabled.
 */
#include "SeatFixture.h"
#include "support/LogCapture.h"

namespace table::testing {
namespace {

class SeatManagerTest : public SeatFixture {
 protected:
  // The base constructor has already seeded the engine and placed the dealer's chip point, and
  // AddSeats runs one frame so the seats have started before a test body begins.
  SeatManagerTest() { AddSeats(5); }

  std::vector<bool> TappableSeats() {
    std::vector<bool> tappable;
    tappable.reserve(5);
    for (int seatId = 0; seatId < 5; ++seatId) {
      tappable.push_back(Tappable(Seat(seatId)));
    }
    return tappable;
  }
};

TEST_F(SeatManagerTest, TheDealersChipPointIsExactAndEverySeatScattersAroundItsOwn) {
  for (int i = 0; i < 3; ++i) {
    // Index -1 stands for the dealer. Asking repeatedly would expose a random offset, which could
    // differ from call to call.
    EXPECT_EQ(seats.GetChipposition(-1), kDealerChipPoint) << "no offset, call " << i;
  }
  for (int seatId = 0; seatId < 5; ++seatId) {
    SCOPED_TRACE(seatId);
    const engine::Vector3 point = ChipPointOf(seatId);
    // The expected depth is exact: the seat points lie at z 0, so chips go to -5.
    EXPECT_TRUE(AroundChipPoint(seats.GetChipposition(seatId), point, point.z - 5.0f));
  }
}

TEST_F(SeatManagerTest, ASeatThatDoesNotExistIsLoggedAndAnswersTheOrigin) {
  platform::testing::LogCapture log;
  // 5 is one past the last seat, and -2 is the first value below the dealer's -1.
  for (int seatId : {5, -2}) {
    SCOPED_TRACE(seatId);
    EXPECT_EQ(seats.GetChipposition(seatId), engine::Vector3{});
    EXPECT_EQ(seats.ChangeSeatWithIndex(seatId, true), nullptr);
    EXPECT_TRUE(log.Has(spdlog::level::err, "no seat", std::to_string(seatId)));
  }
  engine.Destroy(*seats.DealerPosition.Get());
  engine.Step(engine.FrameLength());
  EXPECT_EQ(seats.GetChipposition(-1), engine::Vector3{});
  EXPECT_TRUE(log.Has(spdlog::level::err, "dealer"));
}

TEST_F(SeatManagerTest, OccupancyChangesOnlyTheSeatsNamed) {
  BlackJackSeat* changed = seats.ChangeSeatWithIndex(3, true);
  EXPECT_EQ(changed, &Seat(3));
  EXPECT_EQ(TappableSeats(), (std::vector<bool>{true, true, true, false, true}));

  seats.ChangeSeatsOccupyStatus({0, 1}, true);
  EXPECT_EQ(TappableSeats(), (std::vector<bool>{false, false, true, false, true}));
  // Seat 0 is left out of this call and has to stay taken.
  seats.ChangeSeatsOccupyStatus({1, 3}, false);
  EXPECT_EQ(TappableSeats(), (std::vector<bool>{false, true, true, true, true}));
  EXPECT_TRUE(Seat(0).Occupied);
  EXPECT_FALSE(Seat(3).Occupied);
}

TEST_F(SeatManagerTest, InteractionOpensOnlyFreeSeatsAndVisibilityCoversThemAll) {
  seats.ChangeSeatWithIndex(2, true);
  seats.SetInteractionStatusTo(false);
  EXPECT_EQ(TappableSeats(), std::vector<bool>(5, false));
  // Opening has to consult occupancy, so seat 2 stays closed.
  seats.SetInteractionStatusTo(true);
  EXPECT_EQ(TappableSeats(), (std::vector<bool>{true, true, false, true, true}));

  seats.SetSeatsActiveStatusTo(false);
  for (int seatId = 0; seatId < 5; ++seatId) {
    EXPECT_FALSE(Seat(seatId).GetGameObject().ActiveSelf()) << seatId;
  }
  seats.SetSeatsActiveStatusTo(true);
  for (int seatId = 0; seatId < 5; ++seatId) {
    EXPECT_TRUE(Seat(seatId).GetGameObject().ActiveSelf()) << seatId;
  }
}

}  // namespace
}  // namespace table::testing

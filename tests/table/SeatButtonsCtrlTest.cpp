/*
 * Checks that one call on the switch board hides or shows all the seats it was given, and that an
 * occupied seat is still closed afterwards.
 */
#include "SeatFixture.h"

#include "table/SeatButtonsCtrl.h"

namespace table::testing {
namespace {

using SeatButtonsCtrlTest = SeatFixture;

TEST_F(SeatButtonsCtrlTest, TheSwitchBoardHidesAndShowsEverySeatWithoutTouchingOccupancy) {
  AddSeats(3, {1});
  auto& board = engine.CreateObject("SeatButtonsCtrl").AddComponent<SeatButtonsCtrl>();
  board.AllSeats = seats.BlackJackSeats;
  // Hiding comes first, so the checks after the loop see seats that were switched off and on
  // again.
  for (bool shown : {false, true}) {
    SCOPED_TRACE(shown);
    board.SetAllSeatStatusTo(shown);
    EXPECT_EQ(board.SeatStatus, shown);
    for (int seatId = 0; seatId < 3; ++seatId) {
      EXPECT_EQ(Seat(seatId).GetGameObject().ActiveSelf(), shown) << seatId;
    }
  }
  EXPECT_TRUE(Tappable(Seat(0)));
  EXPECT_FALSE(Tappable(Seat(1))) << "the occupied seat stays closed once shown again";
  EXPECT_FALSE(PictureShown(Seat(1)));
}

}  // namespace
}  // namespace table::testing

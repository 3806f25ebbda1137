/*
 * Passes one status to each seat that still exists and remembers it, skipping handles whose seat
 * is gone.
 */
#include "table/SeatButtonsCtrl.h"

#include "table/BlackJackSeat.h"

namespace table {

void SeatButtonsCtrl::SetAllSeatStatusTo(bool Status) {
  SeatStatus = Status;
  for (const engine::Weak<BlackJackSeat>& handle : AllSeats) {
    if (BlackJackSeat* seat = handle.Get()) {
      seat->SetButtonActiveStatusTo(Status);
    }
  }
}

}  // namespace table

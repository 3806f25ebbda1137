/*
 * Turns seat numbers into seats and passes status changes on to them. Calls that name a seat go
 * through SeatAt, which logs a bad number and answers null; calls for the whole table walk the
 * list and skip dead handles silently.
 */
#include "table/SeatManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "table/BlackJackSeat.h"

namespace table {

BlackJackSeat* SeatManager::SeatAt(int SeatIndex) const {
  const auto index = static_cast<std::size_t>(SeatIndex);
  // The sign is tested first because a negative number cast to size_t becomes a huge index, and
  // the bound before the handle is read.
  BlackJackSeat* seat =
      SeatIndex >= 0 && index < BlackJackSeats.size() ? BlackJackSeats[index].Get() : nullptr;
  if (seat == nullptr) {
    // The size becomes an int before 1 is taken off, so an empty list logs -1 instead of a wrapped
    // unsigned number.
    engine::Log().error("no seat {}: the table has seats 0 to {}", SeatIndex,
                        static_cast<int>(BlackJackSeats.size()) - 1);
  }
  return seat;
}

engine::Vector3 SeatManager::GetChipposition(int SeatIndex) {
  // Handled before SeatAt, which would refuse -1 as a missing seat.
  if (SeatIndex == -1) {
    if (const engine::GameObject* dealer = DealerPosition.Get()) {
      return dealer->GetTransform().Position();
    }
    engine::Log().error("the table has no chip point for the dealer");
    return {};
  }
  BlackJackSeat* seat = SeatAt(SeatIndex);
  return seat != nullptr ? seat->GetChipsAreaPosition() : engine::Vector3{};
}

BlackJackSeat* SeatManager::ChangeSeatWithIndex(int Index, bool status) {
  BlackJackSeat* seat = SeatAt(Index);
  if (seat != nullptr) {
    seat->SeatIsOccupied(status);
  }
  return seat;
}

void SeatManager::ChangeSeatsOccupyStatus(const std::vector<int>& Seats, bool status) {
  // A bad number is logged and the remaining seats still change.
  for (int seat : Seats) {
    ChangeSeatWithIndex(seat, status);
  }
}

void SeatManager::SetSeatsActiveStatusTo(bool status) {
  for (const engine::Weak<BlackJackSeat>& handle : BlackJackSeats) {
    if (BlackJackSeat* seat = handle.Get()) {
      seat->SetObjectStatusTo(status);
    }
  }
}

void SeatManager::SetInteractionStatusTo(bool status) {
  for (const engine::Weak<BlackJackSeat>& handle : BlackJackSeats) {
    if (BlackJackSeat* seat = handle.Get()) {
      seat->ChangeInteractionStatusTo(status);
    }
  }
}

}  // namespace table

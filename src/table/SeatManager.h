// The table's five seats and the dealer's chip point: answers where chips aimed at a seat
// (or at the dealer, -1) land, and switches the seats' occupancy, visibility and taps
// together. One per table scene; it holds the seats by handle and never seats a player.
#pragma once

#include "engine/Component.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"

#include <vector>

namespace table {

class BlackJackSeat;

class SeatManager : public engine::Component {
 public:
  std::vector<engine::Weak<BlackJackSeat>> BlackJackSeats;  // the index is the seat number
  engine::Weak<engine::GameObject> DealerPosition;          // the dealer's chip point

  // -1: the dealer's chip point exactly; a seat: around its chip point. Another number,
  // or a missing point, is logged and answers the world origin.
  engine::Vector3 GetChipposition(int SeatIndex);
  // The seat after SeatIsOccupied(status); nullptr (logged) for a seat that does not exist.
  BlackJackSeat* ChangeSeatWithIndex(int Index, bool status);
  void ChangeSeatsOccupyStatus(const std::vector<int>& Seats, bool status);
  void SetSeatsActiveStatusTo(bool status);
  void SetInteractionStatusTo(bool status);

  // The seat with this number; nullptr (logged) outside the list or once it is gone.
  BlackJackSeat* SeatAt(int SeatIndex) const;
};

}  // namespace table

// Shows or hides every seat at once, for instance while a player's details cover the
// table. It lives on the scene object named "SeatButtonsCtrl", where screens find it; it
// holds the seats by handle and changes only whether they are shown.
#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"

#include <vector>

namespace table {

class BlackJackSeat;

class SeatButtonsCtrl : public engine::Component {
 public:
  std::vector<engine::Weak<BlackJackSeat>> AllSeats;
  bool SeatStatus = false;  // what SetAllSeatStatusTo last set

  void SetAllSeatStatusTo(bool Status);
};

}  // namespace table

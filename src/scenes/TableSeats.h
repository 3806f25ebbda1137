// The seats of a table scene: five seats (0 to 4) with their tap areas, free-seat pictures,
// chip points and player places, the dealer's chip point, the seat switch-board
// "SeatButtonsCtrl" and five player positions, wired into the round controller and the
// player's controller. It only builds and wires; it seats nobody.
#pragma once

#include "engine/Engine.h"
#include "table/CardSpawner.h"
#include "table/PlayerManager.h"
#include "table/SeatManager.h"

namespace scenes {

// `takenSeat` starts occupied (the seat the player's controller puts the local player in);
// -1 leaves every seat free.
table::SeatManager& BuildTableSeats(engine::Engine& engine, table::CardSpawner& spawner,
                                    table::PlayerManager& manager, int takenSeat);

}  // namespace scenes

// The single-player table, "BlackJackSinglePlayer": the shoe, the rule book, the round
// controller with its hand history, the dealer, five seat positions, the player's
// controller and the table controls. The dealer exists before any participant starts;
// the player's controller seats the local player in seat 2 when the scene starts.
#pragma once

#include "engine/Engine.h"
#include "table/PlayerManager.h"

namespace scenes {

void BuildSinglePlayerTable(engine::Engine& engine);
// What every table scene holds; `takenSeat` starts occupied (-1: every seat free).
table::PlayerManager& BuildTable(engine::Engine& engine, int takenSeat);
void RegisterSinglePlayerTable(engine::Engine& engine);

}  // namespace scenes

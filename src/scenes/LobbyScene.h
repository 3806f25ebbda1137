// The lobby, "LevelScene": the player's name field, the table buttons and the private
// room, the level bar, the daily-bonus, free-coins and new-joins popups, the one-line
// alert, the way back to the main menu and the quit question of the back key. The lobby
// controller runs the daily check when the scene starts.
#pragma once

#include "engine/Engine.h"

namespace scenes {

void BuildLobby(engine::Engine& engine);
void RegisterLobby(engine::Engine& engine);

}  // namespace scenes

/*
 * Returns the player by having the engine load "LevelScene"; room-button status changes nothing.
 */
#include "multiplayer/WifiUIController.h"

#include "engine/Engine.h"

namespace multiplayer {

void WifiUIController::RoomButtonStatusTo(bool /*status*/) {}

void WifiUIController::BackToLevel() { GetEngine().LoadScene("LevelScene"); }

}  // namespace multiplayer

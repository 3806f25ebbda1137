// The table's alerts and turn markers as a table scene builds them: the alert controller with
// its six outcome alerts and the amount box, a turn ring on every participant, the turn glow,
// the current-hand arrow and the betting countdown, each wired to the controller that uses
// it. Called once the round controller, the dealer and the player's controller exist.
#pragma once

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace table {
class CardSpawner;
class PlayerManager;
}  // namespace table

namespace scenes {

void BuildTableAlerts(engine::Engine& engine, engine::GameObject& canvas,
                      table::CardSpawner& spawner, table::PlayerManager& manager);

}  // namespace scenes

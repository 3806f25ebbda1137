// The table's rewards from outside the round, as a table scene builds them: the player's
// level bar, whose level-ups pay through the player's controller, and the seasonal bonus
// button, which the controller hides once it is collected. Called once the player's
// controller exists.
#pragma once

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace table {
class PlayerManager;
}  // namespace table

namespace scenes {

void BuildTableRewards(engine::Engine& engine, engine::GameObject& canvas,
                       table::PlayerManager& manager);

}  // namespace scenes

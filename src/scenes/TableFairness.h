// The fair shoe's pieces of the single-player table, as the table scene builds them: the
// phone's check (FairRoundCheck, speaking through the table's alert line), the small
// "Proof" button with its panel, and the client seed's field in the settings popup. Called
// once the alert line and the settings popup exist.
#pragma once

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace presentation {
class GameAlert;
}  // namespace presentation

namespace scenes {

void BuildTableFairness(engine::Engine& engine, engine::GameObject& canvas,
                        presentation::GameAlert& alert);

}  // namespace scenes

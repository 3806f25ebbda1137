// The lobby's screens of the outside services: the leaderboard button with its high-score
// popup (ranked rows, each with the player's name, score and medal) and the rating question.
// Also makes sure the two leaderboard clients exist; they survive scene loads, so a later
// visit finds them and the table's settled hands reach the boards.
#pragma once

#include "engine/Engine.h"

namespace scenes {

// Builds the screens under `canvas`; the popups start hidden, the rating question decides
// for itself when it starts.
void BuildServiceScreens(engine::Engine& engine, engine::GameObject& canvas);

}  // namespace scenes

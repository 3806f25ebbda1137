// The shared table, "BlackJackMultiplayer": the table every table scene holds, with every
// seat free, plus the dispatcher and the online session that carry the local player's
// actions, the local-network side that applies the host's records, and the room number.
// The local player sits only once a seat is granted.
#pragma once

#include "engine/Engine.h"

namespace scenes {

inline constexpr const char* kMultiplayerTable = "BlackJackMultiplayer";

void BuildMultiplayerTable(engine::Engine& engine);
void RegisterMultiplayerTable(engine::Engine& engine);

}  // namespace scenes

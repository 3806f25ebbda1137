// The local-network lobby, "BlackJackWifiMultiplayer": the local-network controller (which
// survives into the table once a room starts) with its room beside it, the create-room and
// find-rooms buttons, a field for a room's address with its join button, the list of rooms
// heard, the lobby's alert popup and the way back to the table-level lobby.
#pragma once

#include "engine/Engine.h"

namespace scenes {

inline constexpr const char* kWifiLobby = "BlackJackWifiMultiplayer";

void BuildWifiLobby(engine::Engine& engine);
void RegisterWifiLobby(engine::Engine& engine);

}  // namespace scenes

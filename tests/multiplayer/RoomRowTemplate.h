// The room row the lobby's template builds, for the lobby's tests: a RoomButtonRow with its
// four labels.
#pragma once

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "multiplayer/RoomButtonRow.h"

namespace multiplayer::testing {

inline engine::Template RoomRowTemplate() {
  return {"RoomButtonRow", [](engine::GameObject& object) {
            auto& row = object.AddComponent<RoomButtonRow>();
            const auto label = [&object](const char* name) -> engine::Text& {
              return object.GetEngine().CreateObject(name, &object).AddComponent<engine::Text>();
            };
            row.GameNameLabel = label("GameName");
            row.ConnectedPlayersLabel = label("Players");
            row.PlayerIPLabel = label("IP");
            row.ServerplayerName = label("Note");
          }};
}

}  // namespace multiplayer::testing

// The main menu, "StartScene": the mode buttons, the profile header with its log-out
// question, and the settings' privacy page, clearing of stored data and exit. The menu
// loads the lobby, "LevelScene", once a mode is chosen, or by itself 2 s after it opens.
#pragma once

#include "engine/Engine.h"

namespace scenes {

// One-digit avatar numbers only: a stored number of two digits would pass for an address.
inline constexpr int kAvatarCount = 9;

void BuildStartScene(engine::Engine& engine);
void RegisterStartScene(engine::Engine& engine);

}  // namespace scenes

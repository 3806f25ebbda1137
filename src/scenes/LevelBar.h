// The player's level bar with its level-up popup, as the lobby and the table both show it,
// and the growing clip the scenes' popups open with. The bar is placed in canvas units; the
// popup stands in the middle of the screen, over everything built before it.
#pragma once

#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Vector3.h"

#include <string_view>

namespace lobby {
class GameLevelUI;
}  // namespace lobby

namespace scenes {

// A clip named `name` that grows its object from nothing to full size over `seconds`.
engine::AnimationClip GrowClip(std::string_view name, double seconds);

// The level bar at `where` on `canvas`, with the level text at its left, and its popup.
lobby::GameLevelUI& BuildLevelBar(engine::Engine& engine, engine::GameObject& canvas,
                                  engine::Vector3 where);

}  // namespace scenes

// The table's video ads as a table scene builds them: the "AdManager" object with the local
// ad network, the local second video-ad service, the ad script and the further network's
// settings; the full-screen video card on a canvas above every other; and the popup that
// offers the rewarded video, with the table button that opens it. Called once the player's
// controller exists.
#pragma once

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace table {
class PlayerManager;
}  // namespace table

namespace scenes {

void BuildTableAds(engine::Engine& engine, engine::GameObject& canvas,
                   table::PlayerManager& manager);

}  // namespace scenes

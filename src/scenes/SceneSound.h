// A scene's sound as the table and the lobby build it: the scene's AudioController, its
// background music (the table's opening with its welcome, or the lobby's loop), and the
// settings popup with its music and sound toggles and the button that opens it.
#pragma once

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace scenes {

enum class SceneMusic {
  TableWelcome,  // opening clip and spoken welcome, then a quiet loop
  LobbyLoop,     // one loop
};

void BuildSceneSound(engine::Engine& engine, engine::GameObject& canvas, SceneMusic music);

}  // namespace scenes

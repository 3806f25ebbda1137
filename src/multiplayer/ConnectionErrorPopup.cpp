/*
 * Leaves the broken table by loading a scene: the level scene, or the active one again once the
 * dispatcher was told to disconnect.
 */
#include "multiplayer/ConnectionErrorPopup.h"

#include "engine/Engine.h"
#include "multiplayer/ConnectionManager.h"

#include <string>

namespace multiplayer {

void ConnectionErrorPopup::LoadLevelScene() { GetEngine().LoadScene("LevelScene"); }

void ConnectionErrorPopup::ReLoad() {
  // Without a dispatcher the scene is still reloaded.
  if (ConnectionManager* dispatcher = ConnectionMGR.Get(); dispatcher != nullptr) {
    dispatcher->Disconnect();
  }
  const std::string scene = GetEngine().ActiveSceneName();
  GetEngine().LoadScene(scene);
}

}  // namespace multiplayer

// The multiplayer table's popup for a lost connection: hidden when the table starts, brought
// to the front when the room is gone, it offers a way back to the lobby and a reload of the
// table. Lives in the table scene.
#pragma once

#include "engine/Weak.h"
#include "presentation/BasicPopup.h"

namespace multiplayer {

class ConnectionManager;

class ConnectionErrorPopup : public presentation::BasicPopup {
 public:
  engine::Weak<ConnectionManager> ConnectionMGR;

  // Back to "LevelScene".
  void LoadLevelScene();
  // Disconnects through the dispatcher and loads the current scene again.
  void ReLoad();
};

}  // namespace multiplayer

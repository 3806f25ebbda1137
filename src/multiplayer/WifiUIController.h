// The local-network lobby's screen controller: its two room buttons and the way back to the
// table-level lobby. Lives in the lobby scene.
#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"

namespace multiplayer {

class WifiButton;

class WifiUIController : public engine::Component {
 public:
  engine::Weak<WifiButton> CreateRoomButton;
  engine::Weak<WifiButton> JoinRoomButton;

  // Called with false when a room starts; the buttons leave with the scene, so it does nothing.
  void RoomButtonStatusTo(bool status);
  // Back to "LevelScene".
  void BackToLevel();
};

}  // namespace multiplayer

// The private room's loading screen: 2 s after it starts it opens the multiplayer table.
// Lives in its own scene, which the table's private-room control leaves for.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace multiplayer {

class LoadPrivateRoomScript : public engine::Component {
 public:
  static constexpr double kWait = 2.0;  // seconds

  void Start() override;
  // Loads "BlackJackMultiplayer".
  void LoadMultiPlayer();

 private:
  engine::Routine WaitAndLoad();
};

}  // namespace multiplayer

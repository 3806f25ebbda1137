// The table's button for inviting friends to a private room: it hides itself when the table
// starts unless the player is in a private room. Lives on the button's object.
#pragma once

#include "engine/Component.h"

namespace multiplayer {

class PrivateRoomInviteButton : public engine::Component {
 public:
  void Start() override;
};

}  // namespace multiplayer

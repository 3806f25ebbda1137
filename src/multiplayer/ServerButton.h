// One of the local-network lobby's room buttons (create a room, look for rooms) as the lobby's
// controller enables and disables it. Lives on the button's object.
#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"

namespace engine {
class Button;
}  // namespace engine

namespace multiplayer {

class ServerButton : public engine::Component {
 public:
  engine::Weak<engine::Button> Sbutton;

  void Awake() override;
  void SetButtonInteractionStatusTo(bool status);
};

}  // namespace multiplayer

// A room row's join button: it listens to its own button from the start, and a press chooses
// the row's room through the local-network controller. Lives on the button's object.
#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"

namespace engine {
class Button;
}  // namespace engine

namespace multiplayer {

class WifiNetworkManager;

class JoinButton : public engine::Component {
 public:
  engine::Weak<WifiNetworkManager> WifiNetMGR;
  int JoinButtonID = 0;  // the row's room
  engine::Weak<engine::Button> button;

  void Awake() override;
  void OnClick();
  void ChangeIneractionStatusTo(bool status);
};

}  // namespace multiplayer

// A room button of the local-network lobby's screen controller, shown or hidden as a whole.
// Lives on the button's object.
#pragma once

#include "engine/Component.h"

namespace multiplayer {

class WifiButton : public engine::Component {
 public:
  void SetButtonStatusTo(bool status);
};

}  // namespace multiplayer

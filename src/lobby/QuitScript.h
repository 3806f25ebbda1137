// A control that ends the app (the exit button of the menu's settings). Lives on the
// control's object; the program decides how the app ends, after the current frame.
#pragma once

#include "engine/Component.h"

namespace lobby {

class QuitScript : public engine::Component {
 public:
  void ExitGame();
};

}  // namespace lobby

// The logo scene's way on: GoToNextScene loads the main menu, "StartScene", at the end of the
// frame. The logo scene calls it when its logo has been shown. Lives on the logo's object.
#pragma once

#include "engine/Component.h"

namespace lobby {

class LogoSceneManager : public engine::Component {
 public:
  void GoToNextScene();
};

}  // namespace lobby

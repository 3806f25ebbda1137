// The intro, "IntroScene", the program's first scene: a background with a hidden progress
// bar; after 3 s it loads the logo scene in the background.
#pragma once

#include "engine/Engine.h"

namespace scenes {

void BuildIntroScene(engine::Engine& engine);
void RegisterIntroScene(engine::Engine& engine);

}  // namespace scenes

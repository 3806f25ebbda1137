// The logo, "LogoScene": the studio's logo grows in over half a second and stays; when its
// 2 s clip ends the main menu opens.
#pragma once

#include "engine/Engine.h"

namespace scenes {

inline constexpr double kLogoShownFor = 2.0;  // seconds

void BuildLogoScene(engine::Engine& engine);
void RegisterLogoScene(engine::Engine& engine);

}  // namespace scenes

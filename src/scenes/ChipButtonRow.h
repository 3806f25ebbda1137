// The table's row of chip buttons, one per denomination from 10 to 1000000, as a table scene
// builds it: a "ChipButtons" object with the row's controller and one child per chip with its
// button, image and chip button. It only builds the row; the scene decides where it goes.
#pragma once

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace scenes {

// The row's object, under `canvas` (a root when there is none).
engine::GameObject& BuildChipButtonRow(engine::Engine& engine, engine::GameObject* canvas);

}  // namespace scenes

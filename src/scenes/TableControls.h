// The table's controls as screen elements: the seven action buttons, the insurance, quit
// and low-balance popups and the image that covers the chip buttons during a round, each
// bound to its table::UIController operation. For the table scenes' builders; build the
// round controller first, so that its table reset hides the same blocking image.
#pragma once

#include "engine/Engine.h"
#include "table/UIController.h"

namespace scenes {

// The controls go under `canvas` (the roots when null); the controller gets its own root.
table::UIController& BuildTableControls(engine::Engine& engine, engine::GameObject* canvas);

}  // namespace scenes

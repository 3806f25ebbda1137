// The aids a player asks for at the table: the strategy hint, the rules sheet and the
// statistics and history screen, each opened by a button at the top left of the table.
#pragma once

#include "engine/Engine.h"

namespace scenes {

void BuildTableAids(engine::Engine& engine, engine::GameObject& canvas);

}  // namespace scenes

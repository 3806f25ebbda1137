// Where a table's seeds come from: the system's random source in play, and the engine's
// seeded game stream in a seeded run (the simulator's --seed), so that such a run replays
// its seeds, and so its cards, exactly.
#pragma once

#include "fair/ServerSeed.h"

#include <string>

namespace engine {
class Engine;
}  // namespace engine

namespace fair {

ServerSeed NewServerSeed(engine::Engine& engine);
std::string NewClientSeed(engine::Engine& engine);  // 16 hex digits

}  // namespace fair

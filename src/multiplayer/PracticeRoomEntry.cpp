/*
 * Keeps one callback per engine and calls it to open a practice room. Install must have run on the
 * same engine before Open can succeed.
 */
#include "multiplayer/PracticeRoomEntry.h"

#include "engine/Log.h"

#include <utility>

namespace multiplayer {
namespace {

constexpr char kOpenerKey = 0;  // its address names the engine's opener

// Returns a reference to the stored opener, so what Install assigns is what Open later reads.
PracticeRoomEntry::Opener& OpenerOf(engine::Engine& engine) {
  return engine.Local<PracticeRoomEntry::Opener>(&kOpenerKey);
}

}  // namespace

void PracticeRoomEntry::Install(engine::Engine& engine, Opener opener) {
  OpenerOf(engine) = std::move(opener);
}

bool PracticeRoomEntry::Open(engine::Engine& engine, int bots) {
  // Both bounds are included: 1 and 4 pass, 0 and 5 are refused before the opener is looked up.
  if (bots < kFewestBots || bots > kMostBots) {
    engine::Log().warn("a practice room takes {} to {} bots, not {}", kFewestBots, kMostBots, bots);
    return false;
  }
  const Opener& opener = OpenerOf(engine);
  if (!opener) {
    engine::Log().error("no practice room is installed in this program");
    return false;
  }
  return opener(engine, bots);
}

}  // namespace multiplayer

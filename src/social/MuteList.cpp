/*
 * Fetches the mute list as a persistent component under one fixed name.
 */
#include "social/MuteList.h"

#include "engine/Engine.h"

namespace social {

MuteList& MuteList::Of(engine::Engine& engine) {
  return engine.PersistentComponent<MuteList>("MuteList");
}

}  // namespace social

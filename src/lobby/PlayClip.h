// Plays a sound once, at full volume, from an audio source on the given object (added
// the first time), as the lobby's buttons and popups do. A missing clip plays nothing.
#pragma once

#include "engine/AudioClip.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace lobby {

void PlayClip(engine::GameObject& object, const engine::AudioClipRef& clip);

}  // namespace lobby

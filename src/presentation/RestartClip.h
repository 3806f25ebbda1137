// Plays one clip of an animation from its start (forward) or from its end (backward),
// whatever it was doing before: the popups and menus that open and close by running one
// clip both ways need a full run each time, where a plain play would go on from the point
// an interrupted run had reached.
#pragma once

#include <string_view>

namespace engine {
class Animation;
}  // namespace engine

namespace presentation {

// `forward` plays at speed 1 from time 0, otherwise at speed -1 from the clip's length. The
// starting pose is applied at once, so the object never shows the pose it was left in.
void RestartClip(engine::Animation& animation, std::string_view clip, bool forward);

}  // namespace presentation

#include "presentation/RestartClip.h"

#include "engine/Animation.h"

namespace presentation {

void RestartClip(engine::Animation& animation, std::string_view clip, bool forward) {
  // Stopped first, so the play below starts afresh (events at its starting edge fire)
  // instead of continuing a run of the same clip.
  animation.Stop();
  animation.Sample(clip, forward ? 0.0 : animation.ClipLength(clip));
  animation.Play(clip, forward ? 1.0 : -1.0);
}

}  // namespace presentation

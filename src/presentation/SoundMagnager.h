// Starts a scene's background music through the scene's AudioController: an opening clip
// and a spoken welcome together, then a quiet loop once the opening has played. Lives on
// any object of the scene; it never plays anything itself and never outlives its scene.
#pragma once

#include "engine/AudioClip.h"
#include "engine/Component.h"

namespace presentation {

class SoundMagnager : public engine::Component {
 public:
  static constexpr float kLoopVolume = 0.2f;

  engine::AudioClipRef BGStarting;
  engine::AudioClipRef WelcomeToBlackJack;
  engine::AudioClipRef BGLoop;

  void Start() override;
  // Starts BGLoop as looping music; cancels any other pending call of itself first.
  void InvokeBgLoop();
};

}  // namespace presentation

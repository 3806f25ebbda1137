// Starts one looping clip as a scene's background music through the scene's
// AudioController when the scene starts. Lives on any object of the scene and never plays
// anything itself.
#pragma once

#include "engine/AudioClip.h"
#include "engine/Component.h"

namespace presentation {

class BgSound : public engine::Component {
 public:
  engine::AudioClipRef Audio;
  float SOundVol = 1.0f;  // 0 to 1

  void Start() override;
};

}  // namespace presentation

// The one-toggle sound setting: a single switch for music and sound effects together. When
// it starts it stores the first-run switches, shows the stored state on its toggle and
// applies it to the scene's AudioController. Lives on any object of the scene; the toggle's
// change handler is bound by the scene.
#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"

namespace engine {
class Toggle;
}  // namespace engine

namespace presentation {

class SoundSettings : public engine::Component {
 public:
  engine::Weak<engine::Toggle> AllSoundButton;

  void Start() override;
  // Store "MusicStatus" / "SoundStatus" as 1 or 0, then switch the scene's controller.
  void SetMusicStatusTo(bool status);
  void SetSoundStatusTo(bool status);
};

}  // namespace presentation

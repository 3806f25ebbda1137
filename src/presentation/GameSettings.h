// The settings popup: a music toggle and a sound toggle (and at the table a fast-play toggle,
// stored under "FastPlay", that runs every table timing twice as fast), opened and closed
// with its clip
// "Popup" and its sound. When it starts it stores the first-run switches, shows the stored
// state on its toggles, applies it to the scene's AudioController and hides itself (unless
// it was shown or hidden before). Lives on the popup's own object beside its Animation; the
// toggles' change handlers are bound by the scene.
#pragma once

#include "engine/AudioClip.h"
#include "engine/Weak.h"
#include "presentation/AnimatedPopup.h"

namespace engine {
class Toggle;
}  // namespace engine

namespace presentation {

class GameSettings : public AnimatedPopup {
 public:
  engine::Weak<engine::Toggle> MusicButton;
  engine::Weak<engine::Toggle> SoundButton;
  engine::Weak<engine::Toggle> FastPlayButton;  // the table's only; none elsewhere
  static constexpr double kFastPlayScale = 2.0;
  engine::AudioClipRef PopupSOund;  // played as the popup opens or closes

  void Start() override;
  // Store "MusicStatus" / "SoundStatus" as 1 or 0, then switch the scene's controller.
  void SetMusicStatusTo(bool status);
  void SetSoundStatusTo(bool status);
  // Stores "FastPlay" as 1 or 0 and runs the scene's game time at twice the speed or at
  // its own.
  void SetFastPlayTo(bool status);
  // Leaving a fast table puts game time back at its own speed for the next scene.
  void OnDestroy() override;
  // Plays the popup's sound, brings it in front of its siblings and opens or closes it with
  // its clip; the same argument twice does it all again.
  void SetObjectStatusTo(bool status);

 private:
  // Unless it was shown or hidden before it started.
  void HideAtStart() override { DisablePopUp(); }
};

}  // namespace presentation

#include "presentation/SoundSettings.h"

#include "engine/Engine.h"
#include "engine/Toggle.h"
#include "presentation/SoundSwitches.h"

namespace presentation {

void SoundSettings::Start() {
  const StoredSoundSwitches stored = ReadSoundSwitches(GetEngine().Preferences());
  const bool anyOn = stored.music != 0 || stored.sound != 0;
  // The toggle only shows the state; the switches are applied below, each on its own.
  if (engine::Toggle* toggle = AllSoundButton.Get(); toggle != nullptr) {
    toggle->SetIsOnWithoutNotify(anyOn);
  }
  SetMusicStatusTo(stored.music == 1);
  SetSoundStatusTo(stored.sound == 1);
}

void SoundSettings::SetMusicStatusTo(bool status) {
  StoreMusicStatus(GetEngine().Preferences(), status);
}

void SoundSettings::SetSoundStatusTo(bool status) {
  StoreSoundStatus(GetEngine().Preferences(), status);
}

}  // namespace presentation

#include "presentation/GameSettings.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MissingPiece.h"
#include "engine/Toggle.h"
#include "presentation/AudioController.h"
#include "presentation/SoundSwitches.h"

namespace presentation {
namespace {

void Show(const engine::Weak<engine::Toggle>& handle, bool on) {
  if (engine::Toggle* toggle = handle.Get(); toggle != nullptr) {
    toggle->SetIsOnWithoutNotify(on);
  }
}

}  // namespace

void GameSettings::Start() {
  const StoredSoundSwitches stored = ReadSoundSwitches(GetEngine().Preferences());
  const bool musicOn = stored.music != 0;
  const bool soundOn = stored.sound != 0;
  SetMusicStatusTo(musicOn);
  Show(MusicButton, musicOn);
  SetSoundStatusTo(soundOn);
  Show(SoundButton, soundOn);
  if (FastPlayButton) {
    const bool fast = GetEngine().Preferences().GetInt("FastPlay") != 0;
    SetFastPlayTo(fast);
    Show(FastPlayButton, fast);
  }
  AnimatedPopup::Start();
}

void GameSettings::SetMusicStatusTo(bool status) {
  StoreMusicStatus(GetEngine().Preferences(), status);
}

void GameSettings::SetSoundStatusTo(bool status) {
  StoreSoundStatus(GetEngine().Preferences(), status);
}

void GameSettings::SetFastPlayTo(bool status) {
  GetEngine().Preferences().SetInt("FastPlay", status ? 1 : 0);
  GetEngine().GetClock().SetTimeScale(status ? kFastPlayScale : 1.0);
}

void GameSettings::OnDestroy() {
  if (FastPlayButton) {
    GetEngine().GetClock().SetTimeScale(1.0);
  }
}

void GameSettings::SetObjectStatusTo(bool status) {
  if (AudioController* audio = engine::Present(AudioController::Reference(), "AudioController")) {
    audio->CreateSound(PopupSOund, 1.0f, false);
  }
  GetGameObject().SetAsLastSibling();
  if (status) {
    ShowAnimated();
  } else {
    HideAnimated();
  }
}

}  // namespace presentation

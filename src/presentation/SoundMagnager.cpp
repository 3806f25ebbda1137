#include "presentation/SoundMagnager.h"

#include "presentation/AudioController.h"
#include "presentation/SoundSwitches.h"

namespace presentation {

void SoundMagnager::Start() {
  AudioController* audio = SceneAudioFor(*this);
  // A scene that starts with the music off stays silent: switching the music on later must
  // not bring the loop in halfway, so the loop is only scheduled when the opening plays.
  if (audio == nullptr || !audio->MusicStatus) {
    return;
  }
  audio->CreateMusic(BGStarting, 0.5f, false);
  audio->CreateMusic(WelcomeToBlackJack, 1.0f, false);
  Invoke(&SoundMagnager::InvokeBgLoop, BGStarting ? BGStarting->length : 0.0);
}

void SoundMagnager::InvokeBgLoop() {
  CancelInvoke(&SoundMagnager::InvokeBgLoop);
  if (AudioController* audio = SceneAudioFor(*this); audio != nullptr) {
    audio->CreateMusic(BGLoop, kLoopVolume, true);
  }
}

}  // namespace presentation

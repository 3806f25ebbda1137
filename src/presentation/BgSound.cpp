#include "presentation/BgSound.h"

#include "presentation/AudioController.h"
#include "presentation/SoundSwitches.h"

namespace presentation {

void BgSound::Start() {
  if (AudioController* audio = SceneAudioFor(*this); audio != nullptr) {
    audio->CreateMusic(Audio, SOundVol, true);
  }
}

}  // namespace presentation

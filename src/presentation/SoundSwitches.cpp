#include "presentation/SoundSwitches.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "presentation/AudioController.h"

namespace presentation {

StoredSoundSwitches ReadSoundSwitches(engine::PreferenceStore& preferences) {
  if (preferences.GetInt("SoundStarted") == 0) {
    preferences.SetInt("SoundStarted", 1);
    preferences.SetInt("MusicStatus", 1);
    preferences.SetInt("SoundStatus", 1);
    return {1, 1, true};
  }
  return {preferences.GetInt("MusicStatus"), preferences.GetInt("SoundStatus"), false};
}

void StoreMusicStatus(engine::PreferenceStore& preferences, bool status) {
  preferences.SetInt("MusicStatus", status ? 1 : 0);
  if (AudioController* audio = AudioController::Reference(); audio != nullptr) {
    audio->ChangeMusicStatusTo(status);
  }
}

void StoreSoundStatus(engine::PreferenceStore& preferences, bool status) {
  preferences.SetInt("SoundStatus", status ? 1 : 0);
  if (AudioController* audio = AudioController::Reference(); audio != nullptr) {
    audio->ChangeSoundStatusTo(status);
  }
}

AudioController* SceneAudioFor(const engine::Component& player) {
  AudioController* audio = AudioController::Reference();
  if (audio == nullptr) {
    engine::Log().warn("\"{}\" finds no audio controller in the scene; no music plays",
                       player.GetGameObject().Name());
  }
  return audio;
}

}  // namespace presentation

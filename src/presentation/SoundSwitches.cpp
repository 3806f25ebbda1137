/*
 * Keeps the stored switches and the scene's AudioController in step. Each store function writes
 * the preference before it looks for the controller, so the choice is kept even in a scene that
 * has none.
 */
#include "presentation/SoundSwitches.h"

#include "core/PreferenceKeys.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MissingPiece.h"
#include "engine/PreferenceStore.h"
#include "presentation/AudioController.h"

namespace presentation {

StoredSoundSwitches ReadSoundSwitches(engine::PreferenceStore& preferences) {
  // A zero marker makes this read also a write: both switches are set to 1. Setting the marker
  // with them keeps later reads from overwriting a switch the player has since turned off.
  if (preferences.GetInt(core::PreferenceKeys::kSoundStarted) == 0) {
    preferences.SetInt(core::PreferenceKeys::kSoundStarted, 1);
    preferences.SetInt(core::PreferenceKeys::kMusicStatus, 1);
    preferences.SetInt(core::PreferenceKeys::kSoundStatus, 1);
    return {1, 1, true};
  }
  return {preferences.GetInt(core::PreferenceKeys::kMusicStatus),
          preferences.GetInt(core::PreferenceKeys::kSoundStatus), false};
}

void StoreMusicStatus(engine::PreferenceStore& preferences, bool status) {
  preferences.SetInt(core::PreferenceKeys::kMusicStatus, status ? 1 : 0);
  if (AudioController* audio = engine::Present(AudioController::Reference(), "AudioController")) {
    audio->ChangeMusicStatusTo(status);
  }
}

void StoreSoundStatus(engine::PreferenceStore& preferences, bool status) {
  preferences.SetInt(core::PreferenceKeys::kSoundStatus, status ? 1 : 0);
  if (AudioController* audio = engine::Present(AudioController::Reference(), "AudioController")) {
    audio->ChangeSoundStatusTo(status);
  }
}

AudioController* SceneAudioFor(const engine::Component& player) {
  // Null is passed on after the warning, so callers must check the result before using it.
  AudioController* audio = AudioController::Reference();
  if (audio == nullptr) {
    engine::Log().warn("\"{}\" finds no audio controller in the scene; no music plays",
                       player.GetGameObject().Name());
  }
  return audio;
}

}  // namespace presentation

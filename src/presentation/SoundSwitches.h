// The stored music and sound switches ("MusicStatus", "SoundStatus", with "SoundStarted"
// marking that they were ever stored) as the settings components read and write them. A
// write reaches the scene's AudioController at once when there is one; these functions
// never create sources themselves.
#pragma once

namespace engine {
class Component;
class PreferenceStore;
}  // namespace engine

namespace presentation {

class AudioController;

struct StoredSoundSwitches {
  int music = 1;  // the stored "MusicStatus"
  int sound = 1;  // the stored "SoundStatus"
  bool firstRun = false;
};

// Reads the three keys; on the first run (no "SoundStarted") stores all three as 1.
StoredSoundSwitches ReadSoundSwitches(engine::PreferenceStore& preferences);
// Stores the switch as 1 or 0, then turns the scene's controller's switch.
void StoreMusicStatus(engine::PreferenceStore& preferences, bool status);
void StoreSoundStatus(engine::PreferenceStore& preferences, bool status);
// The scene's controller for a component that starts music; logs its absence.
AudioController* SceneAudioFor(const engine::Component& player);

}  // namespace presentation

// The scene's one audio controller: every clip the game plays becomes a new audio source on
// this object. It keeps the music and sound-effect switches (read from the stored settings
// when it is created) and the looping sources of each kind, which pause and resume with their
// switch; a one-shot source is destroyed once its clip has played. A clip asked for while its
// switch is off is never played, not even when the switch comes on later.
#pragma once

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Weak.h"

#include <vector>

namespace engine {
class AudioSource;
}  // namespace engine

namespace presentation {

class AudioController : public engine::Component {
 public:
  static AudioController* Reference();

  bool MusicStatus = true;
  bool SoundStatus = true;
  std::vector<engine::Weak<engine::AudioSource>> MusicsCreated;  // looping music, on this object
  std::vector<engine::Weak<engine::AudioSource>> SoundsCreated;  // looping effects, on this object

  void Awake() override;
  // Volume 0 to 1.
  void CreateMusic(const engine::AudioClipRef& clip, float volume, bool loop);
  void CreateSound(const engine::AudioClipRef& clip, float volume, bool loop);
  void ChangeMusicStatusTo(bool status);
  void ChangeSoundStatusTo(bool status);

 private:
  void CreateSource(bool switchedOn, std::vector<engine::Weak<engine::AudioSource>>& kind,
                    const engine::AudioClipRef& clip, float volume, bool loop);
  static void FollowSwitch(const std::vector<engine::Weak<engine::AudioSource>>& kind, bool status);
  // Destroys this object's one-shot sources whose clip has ended.
  void RemovePlayedSounds();
};

}  // namespace presentation

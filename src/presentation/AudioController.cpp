#include "presentation/AudioController.h"

#include "core/PreferenceKeys.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace presentation {

AudioController* AudioController::Reference() {
  return engine::Engine::Current().SceneReference<AudioController>();
}

// Until the settings have been stored once, both switches are on.
void AudioController::Awake() {
  engine::PreferenceStore& preferences = GetEngine().Preferences();
  if (preferences.HasKey(core::PreferenceKeys::kMusicStatus)) {
    MusicStatus = preferences.GetInt(core::PreferenceKeys::kMusicStatus) == 1;
    SoundStatus = preferences.GetInt(core::PreferenceKeys::kSoundStatus) == 1;
  }
}

void AudioController::CreateMusic(const engine::AudioClipRef& clip, float volume, bool loop) {
  CreateSource(MusicStatus, MusicsCreated, clip, volume, loop);
}

void AudioController::CreateSound(const engine::AudioClipRef& clip, float volume, bool loop) {
  CreateSource(SoundStatus, SoundsCreated, clip, volume, loop);
}

void AudioController::ChangeMusicStatusTo(bool status) {
  MusicStatus = status;
  FollowSwitch(MusicsCreated, status);
}

void AudioController::ChangeSoundStatusTo(bool status) {
  SoundStatus = status;
  FollowSwitch(SoundsCreated, status);
}

void AudioController::CreateSource(bool switchedOn,
                                   std::vector<engine::Weak<engine::AudioSource>>& kind,
                                   const engine::AudioClipRef& clip, float volume, bool loop) {
  if (!switchedOn) {
    return;
  }
  if (!clip) {
    engine::Log().warn("no clip to play on \"{}\"", GetGameObject().Name());
    return;
  }
  auto& source = GetGameObject().AddComponent<engine::AudioSource>();
  source.SetClip(clip);
  source.SetLoop(loop);
  source.Play();
  source.SetVolume(volume);
  if (loop) {
    // Only looping sources stay listed: a one-shot clip finishes whatever the switch does.
    kind.emplace_back(source);
  } else {
    // A scheduled call, not a routine: it still runs while this object is hidden. The
    // source's own end is due at the same moment and was scheduled first, so it reads as
    // stopped by then.
    Invoke(&AudioController::RemovePlayedSounds, clip->length);
  }
}

void AudioController::FollowSwitch(const std::vector<engine::Weak<engine::AudioSource>>& kind,
                                   bool status) {
  for (const auto& handle : kind) {
    if (engine::AudioSource* source = handle.Get(); source != nullptr) {
      if (status) {
        source->Play();
      } else {
        source->Pause();
      }
    }
  }
}

void AudioController::RemovePlayedSounds() {
  std::vector<engine::AudioSource*> sources;
  GetGameObject().GetComponentsInChildren(sources, true);
  for (engine::AudioSource* source : sources) {
    const bool own = &source->GetGameObject() == &GetGameObject();
    if (own && !source->Loop() && source->GetState() == engine::AudioSource::State::Stopped) {
      GetEngine().Destroy(*source);
    }
  }
}

}  // namespace presentation

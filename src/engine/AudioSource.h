// Plays one clip, once or looping, at a volume from 0 to 1. The source keeps its own
// state (playing, paused, stopped) so that headless runs and tests see what a player
// would hear; the engine's audio output turns it into sound. A one-shot source is
// stopped, not destroyed, when its clip ends; whoever made it decides when it goes.
#pragma once

#include "engine/AudioClip.h"
#include "engine/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  enum class State { Stopped, Playing, Paused };

  const AudioClipRef& Clip() const { return clip_; }
  void SetClip(AudioClipRef clip) { clip_ = std::move(clip); }
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  float Volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1

  // Starts the clip from its beginning, or resumes it where it was paused.
  void Play();
  void Pause();
  void Stop();
  State GetState() const { return state_; }
  bool IsPlaying() const { return state_ == State::Playing; }

  void OnDestroy() override;

 private:
  void FinishOneShot();

  AudioClipRef clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  State state_ = State::Stopped;
  double remaining_ = 0.0;  // seconds of a one-shot clip still to play
  double startedAt_ = 0.0;  // scaled time at which it last started or resumed
};

}  // namespace engine

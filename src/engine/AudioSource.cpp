#include "engine/AudioSource.h"

#include "engine/Engine.h"

#include <algorithm>

namespace engine {

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  GetEngine().Audio().VolumeChanged(*this);
}

void AudioSource::Play() {
  if (!clip_ || state_ == State::Playing) {
    return;
  }
  if (state_ == State::Stopped) {
    remaining_ = clip_->length;
  }
  state_ = State::Playing;
  startedAt_ = GetEngine().GetClock().Time();
  GetEngine().Audio().Play(*this);
  if (!loop_) {
    // The clip's end is a scheduled call, so a one-shot source reads as stopped exactly
    // when its sound ends, with or without a window.
    Invoke(&AudioSource::FinishOneShot, remaining_);
  }
}

void AudioSource::Pause() {
  if (state_ != State::Playing) {
    return;
  }
  state_ = State::Paused;
  remaining_ = std::max(0.0, remaining_ - (GetEngine().GetClock().Time() - startedAt_));
  CancelInvoke(&AudioSource::FinishOneShot);
  GetEngine().Audio().Pause(*this);
}

void AudioSource::Stop() {
  if (state_ == State::Stopped) {
    return;
  }
  state_ = State::Stopped;
  CancelInvoke(&AudioSource::FinishOneShot);
  GetEngine().Audio().Stop(*this);
}

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::FinishOneShot() {
  state_ = State::Stopped;
  GetEngine().Audio().Stop(*this);
}

}  // namespace engine

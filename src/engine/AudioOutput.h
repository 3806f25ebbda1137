// Where audio sources are heard. The engine tells its output about every play, pause,
// stop and volume change of a source; the window's backend mixes them, headless runs use
// the silent output. An output must never call back into the source it is told about.
#pragma once

#include "engine/Object.h"

namespace engine {

class AudioSource;

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // From the start, or from where it was paused.
  virtual void Play(const AudioSource& source) = 0;
  virtual void Pause(const AudioSource& source) = 0;
  // Also told when a playing source ends with its object.
  virtual void Stop(const AudioSource& source) = 0;
  virtual void VolumeChanged(const AudioSource& source) = 0;
};

// Hears nothing: for tests, the simulator and machines without an audio device.
class SilentAudioOutput final : public AudioOutput {
 public:
  void Play(const AudioSource& /*source*/) override {}
  void Pause(const AudioSource& /*source*/) override {}
  void Stop(const AudioSource& /*source*/) override {}
  void VolumeChanged(const AudioSource& /*source*/) override {}
};

}  // namespace engine

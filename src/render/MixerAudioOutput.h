// Plays the engine's audio sources through SDL_mixer: each playing source gets a mixer
// channel, a looping source loops on it, pause and resume keep its place. The clips are
// synthesized by name (the common ones when the device opens, others when first played)
// and kept for the life of the output. Owned by the engine once handed to it.
#pragma once

#include "engine/AudioOutput.h"
#include "engine/AudioSource.h"

#include <SDL_mixer.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace render {

class MixerAudioOutput final : public engine::AudioOutput {
 public:
  // Opens the audio device. Without one (no driver, only the dummy driver, or the device
  // refuses) it returns nullptr and logs once that the game runs silent.
  static std::unique_ptr<MixerAudioOutput> Open();
  ~MixerAudioOutput() override;
  MixerAudioOutput(const MixerAudioOutput&) = delete;
  MixerAudioOutput& operator=(const MixerAudioOutput&) = delete;

  void Play(const engine::AudioSource& source) override;
  void Pause(const engine::AudioSource& source) override;
  void Stop(const engine::AudioSource& source) override;
  void VolumeChanged(const engine::AudioSource& source) override;

  std::size_t SynthesizedCount() const { return sounds_.size(); }

 private:
  struct Sound {
    std::vector<std::int16_t> samples;  // the chunk plays straight from these
    Mix_Chunk* chunk = nullptr;
  };

  MixerAudioOutput() = default;
  Mix_Chunk* ChunkFor(const engine::AudioClip& clip);
  // The channel the source plays on, if it still plays this source's clip.
  int ChannelOf(const engine::AudioSource& source) const;
  static std::uint64_t Key(const engine::AudioSource& source);

  std::unordered_map<std::string, Sound> sounds_;
  std::unordered_map<std::uint64_t, int> channels_;  // source id -> mixer channel
};

}  // namespace render

/*
 * Opens SDL's audio and the mixer, then keeps two tables: synthesized sounds by clip name, and the
 * mixer channel last given to a source. Play, Pause, Stop and VolumeChanged look a source up
 * through ChannelOf, which checks the table against what the mixer is doing now, since sounds end
 * without the table being told.
 */
#include "render/MixerAudioOutput.h"

#include "engine/Log.h"
#include "render/ClipSynthesizer.h"

#include <SDL.h>

#include <cmath>
#include <string_view>

namespace render {
namespace {

constexpr int kMixerChannels = 32;
// Made as the device opens, so the first deal does not wait for its sound.
constexpr std::string_view kCommonClips[] = {"CardDeal", "ChipDrop", "ButtonClick", "Alert",
                                             "BgLoop"};
constexpr double kMusicSeconds = 8.0;

int MixerVolume(float volume) {
  // Volume 0.5 gives 64 of SDL_mixer's 128.
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudioOutput> MixerAudioOutput::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log().warn("no audio device ({}): the game runs silent", SDL_GetError());
    return nullptr;
  }
  // The dummy driver plays nothing: opening the mixer and synthesizing the clips for it
  // would only cost start-up time and a mixing thread, so the engine keeps its silent output.
  const char* driver = SDL_GetCurrentAudioDriver();
  if (driver == nullptr || std::string_view(driver) == "dummy") {
    engine::Log().info("audio goes to the dummy driver: the game runs silent");
    // The failing exits undo the subsystem start themselves, because no object exists yet whose
    // destructor would.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  if (Mix_OpenAudio(ClipSynthesizer::kSampleRate, AUDIO_S16SYS, ClipSynthesizer::kChannels, 1024) !=
      0) {
    engine::Log().warn("the audio device did not open ({}): the game runs silent", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kMixerChannels);
  std::unique_ptr<MixerAudioOutput> output(new MixerAudioOutput());
  for (std::string_view name : kCommonClips) {
    // Sounds are cached by name alone, so the length asked for here also stands for later plays of
    // these clips.
    output->ChunkFor({std::string(name), static_cast<float>(kMusicSeconds)});
  }
  return output;
}

MixerAudioOutput::~MixerAudioOutput() {
  // Order matters: channels stop before their chunks are freed, the samples go only after this
  // body has run, and the mixer closes before SDL's audio.
  Mix_HaltChannel(-1);
  for (auto& [name, sound] : sounds_) {
    Mix_FreeChunk(sound.chunk);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::uint64_t MixerAudioOutput::Key(const engine::AudioSource& source) {
  const engine::ObjectId id = source.Id();
  // Index 3 with generation 2 gives 3 * 2^32 + 2, so the same index with another generation gets
  // its own entry.
  return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

Mix_Chunk* MixerAudioOutput::ChunkFor(const engine::AudioClip& clip) {
  if (auto found = sounds_.find(clip.name); found != sounds_.end()) {
    return found->second.chunk;
  }
  Sound& sound = sounds_[clip.name];
  sound.samples = ClipSynthesizer::Synthesize(clip.name, clip.length);
  // The chunk points into the vector's memory instead of copying it, so the samples are filled in
  // their final place in the map, whose elements do not move when it grows.
  sound.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sound.samples.data()),
                                  static_cast<Uint32>(sound.samples.size() * sizeof(std::int16_t)));
  if (sound.chunk == nullptr) {
    // The null chunk stays cached, so a refused clip is warned about once and not tried again.
    engine::Log().warn("the mixer refused the sound \"{}\": {}", clip.name, Mix_GetError());
  }
  return sound.chunk;
}

int MixerAudioOutput::ChannelOf(const engine::AudioSource& source) const {
  const auto found = channels_.find(Key(source));
  if (found == channels_.end() || source.Clip() == nullptr) {
    return -1;
  }
  const auto sound = sounds_.find(source.Clip()->name);
  // Mix_GetChunk can still name a chunk that has ended, hence the Mix_Playing test; a paused
  // channel counts as playing, which lets Play find and resume it.
  const bool ours = sound != sounds_.end() && Mix_GetChunk(found->second) == sound->second.chunk &&
                    Mix_Playing(found->second) != 0;
  return ours ? found->second : -1;
}

void MixerAudioOutput::Play(const engine::AudioSource& source) {
  if (source.Clip() == nullptr) {
    return;
  }
  if (const int channel = ChannelOf(source); channel >= 0 && Mix_Paused(channel) != 0) {
    Mix_Volume(channel, MixerVolume(source.Volume()));
    Mix_Resume(channel);
    return;
  }
  // A source already sounding starts over instead of overlapping itself.
  Stop(source);
  Mix_Chunk* chunk = ChunkFor(*source.Clip());
  if (chunk == nullptr) {
    return;
  }
  const int channel = Mix_PlayChannel(-1, chunk, source.Loop() ? -1 : 0);
  if (channel < 0) {
    engine::Log().debug("no free mixer channel for \"{}\"", source.Clip()->name);
    return;
  }
  // A channel keeps the volume of its previous sound, so it is set anew.
  Mix_Volume(channel, MixerVolume(source.Volume()));
  channels_[Key(source)] = channel;
}

void MixerAudioOutput::Pause(const engine::AudioSource& source) {
  if (const int channel = ChannelOf(source); channel >= 0) {
    Mix_Pause(channel);
  }
}

void MixerAudioOutput::Stop(const engine::AudioSource& source) {
  if (const int channel = ChannelOf(source); channel >= 0) {
    Mix_HaltChannel(channel);
  }
  // Erased even when the sound has already ended, so a stale entry does not linger.
  channels_.erase(Key(source));
}

void MixerAudioOutput::VolumeChanged(const engine::AudioSource& source) {
  if (const int channel = ChannelOf(source); channel >= 0) {
    Mix_Volume(channel, MixerVolume(source.Volume()));
  }
}

}  // namespace render

// Makes the game's sounds from their clip names, with no sound files: a card sliding off
// the shoe, chips clacking, a button blip, a two-note alert chime and a soft chord loop
// for music; any other name gets a short neutral blip. Output is 16-bit stereo PCM at the
// mixer's rate. Pure computation, deterministic for a name and length.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace render {

class ClipSynthesizer {
 public:
  enum class Sound { CardDeal, Chip, Button, Alert, Music, Blip };

  static constexpr int kSampleRate = 44100;  // frames per second
  static constexpr int kChannels = 2;

  // Which sound a clip name asks for, by the words in it (any letter case).
  static Sound Classify(std::string_view clipName);
  // Interleaved stereo samples. Music lasts `seconds` (at least 2 s, so it loops without a
  // seam); the other sounds keep their own short length.
  static std::vector<std::int16_t> Synthesize(std::string_view clipName, double seconds);
};

}  // namespace render

/*
 * Checks the samples made for a clip from nothing but its name and length. A name is first sorted
 * into a kind of sound; effects then keep their own short length, while music follows the clip's
 * length down to a minimum. Loudness and duration are measured on the raw interleaved samples.
 */
#include "render/ClipSynthesizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace render::testing {
namespace {

using Sound = ClipSynthesizer::Sound;

// Each sample is widened to int before its sign is dropped, so the lowest value, -32768, gives
// 32768, which 16 bits cannot hold.
int Peak(const std::vector<std::int16_t>& samples) {
  int peak = 0;
  for (const std::int16_t sample : samples) {
    peak = std::max(peak, std::abs(static_cast<int>(sample)));
  }
  return peak;
}

// The vector holds one entry per channel for each moment, so the size is divided by the channels
// as well as by the rate.
double Seconds(const std::vector<std::int16_t>& samples) {
  return static_cast<double>(samples.size()) / ClipSynthesizer::kChannels /
         ClipSynthesizer::kSampleRate;
}

// Case does not matter, as "cardflip" shows, and a name with no known word, even an empty one,
// falls back to the blip.
TEST(ClipSynthesizerTest, ClipNamesChooseTheirSoundByTheirWords) {
  const std::pair<const char*, Sound> cases[] = {
      {"CardDeal", Sound::CardDeal},  {"cardflip", Sound::CardDeal},
      {"ChipDrop", Sound::Chip},      {"CoinsWon", Sound::Chip},
      {"ButtonClick", Sound::Button}, {"AlertLose", Sound::Alert},
      {"BgLoop", Sound::Music},       {"MainMusic", Sound::Music},
      {"Whoosh", Sound::Blip},        {"", Sound::Blip},
  };
  for (const auto& [name, sound] : cases) {
    EXPECT_EQ(ClipSynthesizer::Classify(name), sound) << name;
  }
}

TEST(ClipSynthesizerTest, EverySoundIsAudibleShortAndDistinct) {
  const char* names[] = {"CardDeal", "ChipDrop", "ButtonClick", "Alert", "Unknown"};
  std::vector<std::vector<std::int16_t>> made;
  for (const char* name : names) {
    // Thirty seconds are asked for, so the limit of 0.6 below shows that effects ignore the clip's
    // length.
    std::vector<std::int16_t> samples = ClipSynthesizer::Synthesize(name, 30.0);
    EXPECT_GT(Peak(samples), 3000) << name << " is too quiet to hear";
    EXPECT_LT(Peak(samples), 32767) << name << " clips";
    EXPECT_LE(Seconds(samples), 0.6) << name << " keeps its own short length";
    EXPECT_EQ(samples.size() % ClipSynthesizer::kChannels, 0u);
    for (const auto& other : made) {
      EXPECT_NE(samples, other) << name << " sounds like an earlier one";
    }
    made.push_back(std::move(samples));
  }
}

TEST(ClipSynthesizerTest, MusicLastsTheClipAndLoopsWithoutAClick) {
  const std::vector<std::int16_t> music = ClipSynthesizer::Synthesize("BgLoop", 4.0);
  EXPECT_NEAR(Seconds(music), 4.0, 0.001);
  EXPECT_GT(Peak(music), 3000);
  // Start and end meet near silence, so the loop's seam cannot be heard.
  EXPECT_LT(std::abs(music.front()), 200);
  EXPECT_LT(std::abs(music.back()), 200);
  EXPECT_NEAR(Seconds(ClipSynthesizer::Synthesize("BgLoop", 0.5)), 2.0, 0.001)
      << "never shorter than two seconds";
  EXPECT_EQ(ClipSynthesizer::Synthesize("BgLoop", 4.0), music) << "the same every time";
}

}  // namespace
}  // namespace render::testing

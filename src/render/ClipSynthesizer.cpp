/*
 * Turns a clip name into PCM in three steps: Classify picks a sound, that sound's generator fills
 * a mono Wave, and Synthesize converts each value to 16 bits and copies it to both channels. Each
 * generator takes its length from Silence first and then writes within it, so a ping still ringing
 * at the end is cut off there. No state is kept between calls.
 */
#include "render/ClipSynthesizer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace render {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Mono samples from -1 to 1.
using Wave = std::vector<double>;

Wave Silence(double seconds) {
  return Wave(static_cast<std::size_t>(seconds * ClipSynthesizer::kSampleRate), 0.0);
}

double TimeOf(std::size_t frame) {
  return static_cast<double>(frame) / ClipSynthesizer::kSampleRate;
}

// A sine that fades out exponentially, added at `start` seconds.
void AddPing(Wave& wave, double start, double hertz, double decay, double level) {
  // Time counts from the ping's own first frame, so its sine begins at zero without a jump. Adding
  // rather than assigning lets pings overlap, and a start past the end adds nothing.
  const auto first = static_cast<std::size_t>(start * ClipSynthesizer::kSampleRate);
  for (std::size_t frame = first; frame < wave.size(); ++frame) {
    const double t = TimeOf(frame - first);
    // `decay` is the time in seconds to fall to 1/e: with 0.08, about 37% of the level is left
    // after 0.08 s.
    wave[frame] += level * std::sin(kTwoPi * hertz * t) * std::exp(-t / decay);
  }
}

Wave CardDeal() {
  // Noise through a gentle low-pass, rising fast and dying away: a card's swish.
  Wave wave = Silence(0.14);
  // The fixed seed makes the noise, and so the clip, the same on each call; the 32-bit arithmetic
  // below relies on unsigned wrap-around.
  std::uint32_t seed = 0x2545F491u;
  double smoothed = 0.0;
  for (std::size_t frame = 0; frame < wave.size(); ++frame) {
    seed = seed * 1664525u + 1013904223u;
    // The upper 24 bits over 2^24 give 0 to just under 1, which is then stretched to -1 to just
    // under 1.
    const double noise = static_cast<double>(seed >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
    // Each frame moves 35% of the way to the new noise value, which dulls the sharpest jumps.
    smoothed += 0.35 * (noise - smoothed);
    const double t = TimeOf(frame);
    // The rise is linear over the first 10 ms. At t = 0.01 the gain is 0.6 * 1 * exp(-0.25), about
    // 0.47, and it falls from there.
    wave[frame] = 0.6 * smoothed * std::min(1.0, t / 0.01) * std::exp(-t / 0.04);
  }
  return wave;
}

Wave Chip() {
  Wave wave = Silence(0.14);
  for (const double start : {0.0, 0.06}) {
    AddPing(wave, start, 2600.0, 0.012, 0.35);
    AddPing(wave, start, 3900.0, 0.008, 0.25);
  }
  return wave;
}

Wave Button() {
  Wave wave = Silence(0.05);
  AddPing(wave, 0.0, 1200.0, 0.012, 0.4);
  return wave;
}

Wave Alert() {
  Wave wave = Silence(0.5);
  AddPing(wave, 0.0, 880.0, 0.08, 0.35);
  // Starts at two decay times of the first note, which is then down to about 14% of its level, so
  // the two are heard apart.
  AddPing(wave, 0.16, 1320.0, 0.1, 0.35);
  return wave;
}

Wave Blip() {
  Wave wave = Silence(0.08);
  AddPing(wave, 0.0, 660.0, 0.02, 0.3);
  return wave;
}

Wave Music(double seconds) {
  // Four soft triads (C, A minor, F, G), each fading in and out within its share, so the
  // end meets the beginning in silence and the loop has no click.
  static constexpr std::array<std::array<double, 3>, 4> kChords{{{261.63, 329.63, 392.00},
                                                                 {220.00, 261.63, 329.63},
                                                                 {174.61, 220.00, 261.63},
                                                                 {196.00, 246.94, 293.66}}};
  Wave wave = Silence(std::max(seconds, 2.0));
  // The 2 s minimum keeps the share above zero (88200 / 4 = 22050 frames). Up to three frames left
  // over by the division stay silent, and the loop stops before them so the chord index cannot
  // reach 4.
  const std::size_t share = wave.size() / kChords.size();
  for (std::size_t frame = 0; frame < share * kChords.size(); ++frame) {
    const auto& chord = kChords[frame / share];
    const double t = TimeOf(frame % share);
    const double envelope = std::sin(std::numbers::pi * static_cast<double>(frame % share) /
                                     static_cast<double>(share));
    double sum = 0.0;
    for (const double hertz : chord) {
      sum += std::sin(kTwoPi * hertz * t);
    }
    // Three sines sum to at most 3, so the peak stays within 0.36 and is not clipped.
    wave[frame] = 0.12 * envelope * sum;
  }
  return wave;
}

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  // Taken as unsigned char because tolower is undefined for negative values, which a plain char
  // can hold.
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered;
}

}  // namespace

ClipSynthesizer::Sound ClipSynthesizer::Classify(std::string_view clipName) {
  struct Words {
    Sound sound;
    std::array<std::string_view, 5> words;
  };
  // Row order decides when several words match: "CardAlert" is a CardDeal and "AlertLoop" is
  // Music. Words match anywhere inside the name, so "Window" counts as "win".
  static constexpr std::array<Words, 5> kTable{{
      {Sound::Music, {"music", "loop", "bg", "theme", "ambient"}},
      {Sound::CardDeal, {"deal", "card", "flip", "shuffle", "swish"}},
      {Sound::Chip, {"chip", "coin", "bet", "stack", "clack"}},
      {Sound::Alert, {"alert", "win", "lose", "bust", "blackjack"}},
      {Sound::Button, {"button", "click", "tap", "press", "select"}},
  }};
  const std::string name = Lowered(clipName);
  for (const Words& entry : kTable) {
    for (std::string_view word : entry.words) {
      if (name.find(word) != std::string::npos) {
        return entry.sound;
      }
    }
  }
  return Sound::Blip;
}

std::vector<std::int16_t> ClipSynthesizer::Synthesize(std::string_view clipName, double seconds) {
  Wave wave;
  switch (Classify(clipName)) {
    case Sound::CardDeal:
      wave = CardDeal();
      break;
    case Sound::Chip:
      wave = Chip();
      break;
    case Sound::Button:
      wave = Button();
      break;
    case Sound::Alert:
      wave = Alert();
      break;
    case Sound::Music:
      wave = Music(seconds);
      break;
    case Sound::Blip:
      wave = Blip();
      break;
  }
  std::vector<std::int16_t> samples;
  samples.reserve(wave.size() * kChannels);
  for (const double value : wave) {
    // Clamped before scaling so the cast cannot overflow: 1.0 becomes 32767 and -1.0 becomes
    // -32767.
    const auto sample =
        static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767.0));
    samples.insert(samples.end(), kChannels, sample);
  }
  return samples;
}

}  // namespace render

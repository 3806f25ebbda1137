// A straight-alpha RGBA colour as the painters use it, with the few blends they need.
#pragma once

#include <algorithm>
#include <cstdint>

namespace render {

struct Color {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;

  static constexpr Color Hex(std::uint32_t rgb, std::uint8_t alpha = 255) {
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
            static_cast<std::uint8_t>(rgb), alpha};
  }
  // Towards `other` by `share` (0 keeps this colour, 1 gives the other).
  constexpr Color Mix(Color other, float share) const {
    auto channel = [share](std::uint8_t from, std::uint8_t to) {
      const float mixed =
          static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * share;
      return static_cast<std::uint8_t>(std::clamp(mixed, 0.0f, 255.0f));
    };
    return {channel(r, other.r), channel(g, other.g), channel(b, other.b), channel(a, other.a)};
  }
  constexpr Color Lighter(float share) const { return Mix({255, 255, 255, a}, share); }
  constexpr Color Darker(float share) const { return Mix({0, 0, 0, a}, share); }
  constexpr Color WithAlpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }

  friend constexpr bool operator==(Color, Color) = default;
};

}  // namespace render

#include "engine/Random.h"

#include "engine/Sodium.h"

#include <sodium.h>

#include <algorithm>

namespace engine {

Random::Random(const Key& key) : key_(key) {
  static_assert(kKeyBytes == crypto_stream_chacha20_ietf_KEYBYTES);
  static_assert(kNonceBytes == crypto_stream_chacha20_ietf_NONCEBYTES);
}

Random Random::FromOperatingSystem() {
  EnsureSodium();
  Key key;
  randombytes_buf(key.data(), key.size());
  return Random(key);
}

Random Random::FromSeed(std::uint64_t seed, std::string_view stream) {
  EnsureSodium();
  // The seed is written as 8 little-endian bytes ahead of the name, so every (seed, name)
  // pair hashes a distinct message and the key is the same on every platform.
  std::array<unsigned char, sizeof seed> seedBytes;
  for (std::size_t i = 0; i < seedBytes.size(); ++i) {
    seedBytes[i] = static_cast<unsigned char>(seed >> (8 * i));
  }
  crypto_generichash_state state;
  crypto_generichash_init(&state, nullptr, 0, kKeyBytes);
  crypto_generichash_update(&state, seedBytes.data(), seedBytes.size());
  crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(stream.data()),
                            stream.size());
  Key key;
  crypto_generichash_final(&state, key.data(), key.size());
  return Random(key);
}

void Random::Refill() {
  crypto_stream_chacha20_ietf(buffer_.data(), buffer_.size(), nonce_.data(), key_.data());
  sodium_increment(nonce_.data(), nonce_.size());
  next_ = 0;
}

std::uint32_t Random::NextUint32() {
  if (next_ + 4 > buffer_.size()) {
    Refill();
  }
  // Little-endian whatever the host, so a seed gives the same numbers everywhere.
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value |= static_cast<std::uint32_t>(buffer_[next_ + i]) << (8 * i);
  }
  next_ += 4;
  return value;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) {
    return minInclusive;
  }
  // Unsigned wrap-around gives the exact span even for (INT_MIN, INT_MAX).
  const std::uint32_t span =
      static_cast<std::uint32_t>(maxExclusive) - static_cast<std::uint32_t>(minInclusive);
  // Lemire's multiply-and-shift; products landing in the short leftover of 2^32 / span
  // are redrawn, which removes the bias a plain modulo would have.
  std::uint64_t product = std::uint64_t{NextUint32()} * span;
  if (static_cast<std::uint32_t>(product) < span) {
    const std::uint32_t threshold = (0u - span) % span;  // 2^32 mod span
    while (static_cast<std::uint32_t>(product) < threshold) {
      product = std::uint64_t{NextUint32()} * span;
    }
  }
  const auto offset = static_cast<std::uint32_t>(product >> 32);
  return static_cast<int>(static_cast<std::uint32_t>(minInclusive) + offset);
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (!(maxInclusive > minInclusive)) {  // also refuses NaN bounds
    return minInclusive;
  }
  constexpr double kTopOf24Bits = (1u << 24) - 1;
  const double fraction = static_cast<double>(NextUint32() >> 8) / kTopOf24Bits;
  // In double the span cannot overflow (-FLT_MAX, FLT_MAX); the clamp keeps rounding at
  // the ends from stepping outside the bounds.
  const double span = static_cast<double>(maxInclusive) - minInclusive;
  const auto value = static_cast<float>(minInclusive + span * fraction);
  return std::clamp(value, minInclusive, maxInclusive);
}

}  // namespace engine

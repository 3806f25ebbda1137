// One stream of random numbers: the ChaCha20 keystream under a 32-byte key, read in
// buffered blocks. Each user owns its own stream (the shoe one, cosmetic effects another),
// so a seed replays a deal whatever else draws. It must never be copied into two places
// that draw independently (both would repeat the same numbers), so it is move-only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

class Random {
 public:
  static constexpr std::size_t kKeyBytes = 32;

  // A fresh unpredictable key from the operating system.
  static Random FromOperatingSystem();
  // The same seed and stream name always give the same numbers; another name gives an
  // independent stream.
  static Random FromSeed(std::uint64_t seed, std::string_view stream);

  Random(const Random&) = delete;
  Random& operator=(const Random&) = delete;
  Random(Random&&) = default;
  Random& operator=(Random&&) = default;

  std::uint32_t NextUint32();
  // Uniform in [minInclusive, maxExclusive), without modulo bias; min when max <= min.
  int Range(int minInclusive, int maxExclusive);
  // Uniform over 2^24 evenly spaced values in [minInclusive, maxInclusive]; min when
  // max <= min.
  float Range(float minInclusive, float maxInclusive);

 private:
  using Key = std::array<unsigned char, kKeyBytes>;
  static constexpr std::size_t kNonceBytes = 12;
  static constexpr std::size_t kBlockBytes = 64;  // one ChaCha20 block
  static constexpr std::size_t kBufferBytes = 16 * kBlockBytes;

  explicit Random(const Key& key);
  void Refill();

  Key key_;
  std::array<unsigned char, kNonceBytes> nonce_{};  // counts refills, so no block repeats
  std::array<unsigned char, kBufferBytes> buffer_{};
  std::size_t next_ = kBufferBytes;  // first unread byte of buffer_
};

}  // namespace engine

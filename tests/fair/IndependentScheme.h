// A second implementation of the shoe's draws, written from docs/FAIRNESS.md alone and on
// the other library for each step (the commitment's SHA-256 on OpenSSL, the draws' HMAC on
// libsodium: the game does the opposite), so that the game's own implementation can be held
// against it.
#pragma once

#include <openssl/sha.h>
#include <sodium.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace fair::testing {

using SeedBytes = std::array<unsigned char, 32>;

inline std::string HexOf(const unsigned char* bytes, std::size_t count) {
  std::string hex;
  for (std::size_t i = 0; i < count; ++i) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
    hex += pair;
  }
  return hex;
}

inline std::string CommitOf(const SeedBytes& seed) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(seed.data(), seed.size(), digest);
  return HexOf(digest, sizeof digest);
}

// Cards j = 0 .. count - 1 of a round, as card ids.
inline std::vector<int> DrawsOf(const SeedBytes& seed, const std::string& clientSeed, int count) {
  std::vector<int> pool;
  for (int deck = 0; deck < 5; ++deck) {
    for (int id = 1; id <= 52; ++id) {
      pool.push_back(id);
    }
  }
  std::vector<int> drawn;
  for (int j = 0; j < count && !pool.empty(); ++j) {
    const std::uint64_t m = pool.size();
    const std::uint64_t limit = (std::uint64_t{1} << 32) / m * m;
    std::uint64_t position = m;  // none yet
    for (int k = 0; position == m; ++k) {
      const std::string text = clientSeed + ":" + std::to_string(j) + ":" + std::to_string(k);
      static_assert(crypto_auth_hmacsha256_KEYBYTES == std::tuple_size_v<SeedBytes>);
      unsigned char digest[crypto_auth_hmacsha256_BYTES];
      crypto_auth_hmacsha256(digest, reinterpret_cast<const unsigned char*>(text.data()),
                             text.size(), seed.data());
      for (int i = 0; i < 8 && position == m; ++i) {
        const std::uint64_t u = (std::uint64_t{digest[4 * i]} << 24) |
                                (std::uint64_t{digest[4 * i + 1]} << 16) |
                                (std::uint64_t{digest[4 * i + 2]} << 8) | digest[4 * i + 3];
        if (u < limit) {
          position = u % m;
        }
      }
    }
    drawn.push_back(pool[position]);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(position));
  }
  return drawn;
}

}  // namespace fair::testing

/*
 * Makes, hashes and converts server seeds through libsodium. The commitment is remembered per
 * thread, so asking again for the same seed skips the hash.
 */
#include "fair/ServerSeed.h"

#include "engine/Sodium.h"
#include "fair/SeedMemo.h"

#include <sodium.h>

namespace fair {

ServerSeed FreshServerSeed() {
  engine::EnsureSodium();
  ServerSeed seed;
  randombytes_buf(seed.data(), seed.size());
  return seed;
}

std::string CommitmentOf(const ServerSeed& seed) {
  thread_local SeedMemo<std::string> last;
  return last.Get(seed, [](const ServerSeed& hashed) {
    engine::EnsureSodium();
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest;
    crypto_hash_sha256(digest.data(), hashed.data(), hashed.size());
    return ToHex(digest);
  });
}

std::string ToHex(std::span<const unsigned char> bytes) {
  // Sodium also writes a terminating zero, so 32 bytes need 65 characters, of which 64 are kept.
  std::string hex(bytes.size() * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
  hex.pop_back();  // the terminator sodium writes
  return hex;
}

std::optional<ServerSeed> ServerSeedFromHex(std::string_view hex) {
  if (hex.size() != 2 * kServerSeedBytes) {
    return std::nullopt;
  }
  ServerSeed seed;
  std::size_t written = 0;
  const char* end = nullptr;
  // Given an end pointer, sodium stops at the first character that is not hex and still reports
  // success, so the byte count and the end must be checked too.
  if (sodium_hex2bin(seed.data(), seed.size(), hex.data(), hex.size(), nullptr, &written, &end) !=
          0 ||
      written != seed.size() || end != hex.data() + hex.size()) {
    return std::nullopt;
  }
  return seed;
}

}  // namespace fair

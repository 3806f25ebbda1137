#include "fair/ClientSeed.h"

#include "engine/Sodium.h"
#include "fair/ServerSeed.h"

#include <sodium.h>

#include <algorithm>

namespace fair {

std::string FreshClientSeed() {
  engine::EnsureSodium();
  std::array<unsigned char, kClientSeedBytes> bytes;
  randombytes_buf(bytes.data(), bytes.size());
  return ClientSeedFromBytes(bytes);
}

std::string ClientSeedFromBytes(const std::array<unsigned char, kClientSeedBytes>& bytes) {
  return ToHex(bytes);
}

bool IsValidClientSeed(std::string_view seed) {
  const auto allowed = [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
           c == '_';
  };
  return !seed.empty() && seed.size() <= kLongestClientSeed &&
         std::all_of(seed.begin(), seed.end(), allowed);
}

std::string JoinClientSeeds(const std::vector<std::string>& seedsInSeatOrder) {
  std::string joined;
  for (const std::string& seed : seedsInSeatOrder) {
    if (!joined.empty()) {
      joined += kClientSeedSeparator;
    }
    joined += seed;
  }
  return joined;
}

}  // namespace fair

/*
 * Makes client seeds from random bytes, checks the form of a given seed and joins several into one
 * string. FreshClientSeed only draws the bytes; the conversion is a separate step without
 * randomness, so known bytes give a known seed. Joining checks nothing and keeps the order it is
 * given.
 */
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
    // Plain ASCII ranges, unlike isalnum, do not depend on the locale and are well defined for
    // negative char values.
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
           c == '_';
  };
  return !seed.empty() && seed.size() <= kLongestClientSeed &&
         std::all_of(seed.begin(), seed.end(), allowed);
}

std::string JoinClientSeeds(const std::vector<std::string>& seedsInSeatOrder) {
  std::string joined;
  // Between every two seeds, an empty one included: the count of seeds is the count of bettors.
  for (std::size_t i = 0; i < seedsInSeatOrder.size(); ++i) {
    // An empty seed between two others leaves two separators in a row.
    if (i > 0) {
      joined += kClientSeedSeparator;
    }
    joined += seedsInSeatOrder[i];
  }
  return joined;
}

}  // namespace fair

// The positions a round's cards are taken at. Card j (0, 1, ... in drawing order) among m
// entries left is found by HMAC-SHA256 under the 32 server-seed bytes over the ASCII text
// "<client seed>:<j>:<k>" for k = 0, 1, ...: the first of each digest's eight big-endian
// 32-bit numbers below floor(2^32 / m) * m gives the position, that number mod m. The
// key's padding is hashed once per seed (the dealer's draws and the round's check share it),
// so each card costs one short HMAC, on OpenSSL, which uses the processor's SHA-256
// instructions where it has them. The positions are a function of the seeds alone, so the
// streams of one seed and client seed share what they worked out: the dealer's draws, the
// round's check and every phone of a shared table in one process pay each card's HMAC once.
#pragma once

#include "fair/ServerSeed.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fair {

class DrawStream {
 public:
  DrawStream(const ServerSeed& seed, std::string clientSeed);

  // The position of the next card among `remaining` entries (at least 1).
  std::uint32_t NextPosition(std::uint32_t remaining);
  const std::string& ClientSeed() const { return clientSeed_; }

  // Card j's position among `remaining` entries, for every j worked out so far.
  struct Found {
    std::uint32_t remaining = 0;
    std::uint32_t position = 0;
  };
  using FoundPositions = std::vector<Found>;
  class KeyedHmac;  // the HMAC with a seed's key set, shared by the streams of that seed

 private:
  std::uint32_t WorkOutPosition(std::uint32_t j, std::uint32_t remaining);

  std::shared_ptr<FoundPositions> found_;  // shared by the streams of these seeds
  std::shared_ptr<KeyedHmac> keyed_;
  std::string clientSeed_;
  std::string message_;     // the HMAC's text, rebuilt in place for each digest
  std::uint32_t next_ = 0;  // j of the next card
};

}  // namespace fair

// The positions a round's cards are taken at. Card j (0, 1, ... in drawing order) among m
// entries left is found by HMAC-SHA256 under the 32 server-seed bytes over the ASCII text
// "<client seed>:<j>:<k>" for k = 0, 1, ...: the first of each digest's eight big-endian
// 32-bit numbers below floor(2^32 / m) * m gives the position, that number mod m. The
// key's padding is hashed once per seed (the dealer's draws and the round's check share it),
// so each card costs one short HMAC.
#pragma once

#include "fair/ServerSeed.h"

#include <sodium.h>

#include <cstdint>
#include <string>

namespace fair {

class DrawStream {
 public:
  DrawStream(const ServerSeed& seed, std::string clientSeed);

  // The position of the next card among `remaining` entries (at least 1).
  std::uint32_t NextPosition(std::uint32_t remaining);
  const std::string& ClientSeed() const { return clientSeed_; }

 private:
  crypto_auth_hmacsha256_state keyed_;  // the HMAC with its key absorbed, copied per digest
  std::string clientSeed_;
  std::string message_;     // the HMAC's text, rebuilt in place for each digest
  std::uint32_t next_ = 0;  // j of the next card
};

}  // namespace fair

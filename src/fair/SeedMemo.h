// The last value worked out from a server seed. Within a round the dealer and the round's
// check ask for the same seed's value one after the other (its commitment, its keyed HMAC),
// so the value is worked out once per seed rather than once per asker. One per thread.
#pragma once

#include "fair/ServerSeed.h"

#include <sodium.h>

namespace fair {

template <class Value>
class SeedMemo {
 public:
  template <class Make>
  const Value& Get(const ServerSeed& seed, Make&& make) {
    // Constant time: the seed is secret until the round is revealed.
    if (!held_ || sodium_memcmp(seed_.data(), seed.data(), seed.size()) != 0) {
      value_ = make(seed);
      seed_ = seed;
      held_ = true;
    }
    return value_;
  }

 private:
  ServerSeed seed_{};
  Value value_{};
  bool held_ = false;
};

}  // namespace fair

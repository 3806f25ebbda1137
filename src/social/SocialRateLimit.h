// How often one sender may put a chat line, an emotion or a gift on a shared table: a
// bucket of a few messages per sender that refills at a steady pace, so a short burst
// passes and a phone that keeps sending faster is slowed to that pace, its surplus not
// relayed. The relaying side owns one and passes the time in; nothing here reads a clock.
#pragma once

#include <cstdint>
#include <map>

namespace social {

class SocialRateLimit {
 public:
  static constexpr double kBurst = 3.0;      // messages a quiet sender may send at once
  static constexpr double kPerSecond = 2.0;  // the pace a busy sender is held to

  // Whether the sender may send now (and counts it); `now` in seconds, never decreasing.
  bool Allow(std::uint32_t sender, double now);
  // A sender that left starts afresh if it comes back.
  void Forget(std::uint32_t sender) { buckets_.erase(sender); }

 private:
  struct Bucket {
    double tokens = kBurst;
    double refilledAt = 0.0;
  };
  std::map<std::uint32_t, Bucket> buckets_;
};

}  // namespace social

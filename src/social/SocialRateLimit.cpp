/*
 * Keeps a token bucket per sender and tops it up from the time passed since that sender's last
 * call, so no timer is needed.
 */
#include "social/SocialRateLimit.h"

#include <algorithm>

namespace social {

bool SocialRateLimit::Allow(std::uint32_t sender, double now) {
  auto [entry, added] = buckets_.try_emplace(sender);
  Bucket& bucket = entry->second;
  if (added) {
    bucket.refilledAt = now;
  }
  const double elapsed = std::max(0.0, now - bucket.refilledAt);
  // Fractions are kept even when the call is refused: from an empty bucket, a call after 0.25
  // seconds finds 0.5 and fails, and one 0.25 seconds later finds 1.0 and passes.
  bucket.tokens = std::min(kBurst, bucket.tokens + elapsed * kPerSecond);
  bucket.refilledAt = std::max(bucket.refilledAt, now);
  if (bucket.tokens < 1.0) {
    return false;
  }
  bucket.tokens -= 1.0;
  return true;
}

}  // namespace social

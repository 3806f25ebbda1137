/*
 * Passes hand-picked times to SocialRateLimit, so burst, refill and separate senders are checked
 * without waiting.
 */
#include "social/SocialRateLimit.h"

#include <gtest/gtest.h>

namespace social {
namespace {

TEST(SocialRateLimitTest, ABurstPassesThenTheSenderIsHeldToTheSteadyPace) {
  SocialRateLimit limit;
  EXPECT_TRUE(limit.Allow(1, 10.0));
  EXPECT_TRUE(limit.Allow(1, 10.0));
  EXPECT_TRUE(limit.Allow(1, 10.1));
  EXPECT_FALSE(limit.Allow(1, 10.2)) << "a fourth message within the burst";
  EXPECT_TRUE(limit.Allow(2, 10.2)) << "another sender has its own bucket";
  EXPECT_FALSE(limit.Allow(1, 10.4));
  // At two messages a second, a full bucket of three has 0.2 left at 10.1, which grows to 0.8 by
  // 10.4 and 1.3 by 10.65.
  EXPECT_TRUE(limit.Allow(1, 10.65)) << "half a second earns one message";
  EXPECT_FALSE(limit.Allow(1, 10.7));
  // A long pause refills the burst, no more.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(limit.Allow(1, 100.0));
  }
  EXPECT_FALSE(limit.Allow(1, 100.0));
  limit.Forget(1);
  EXPECT_TRUE(limit.Allow(1, 100.0)) << "a sender that came back starts afresh";
}

}  // namespace
}  // namespace social

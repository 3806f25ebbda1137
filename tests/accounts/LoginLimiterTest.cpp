/*
 * Feeds a LoginLimiter failures, successes and questions at hand-given times in seconds, so
 * nothing waits for a real clock. A failure counts against both a name and an address, and each
 * test builds its own limiter to see which of the two counts turns Allows false.
 */
#include "accounts/LoginLimiter.h"

#include <gtest/gtest.h>

namespace accounts {
namespace {

constexpr LoginLimiter::Limits kLimits{.perAccount = 3, .perAddress = 5, .windowSeconds = 100};

TEST(LoginLimiterTest, FailuresOfOneNameStopItUntilTheyAgeOut) {
  LoginLimiter limiter(kLimits);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(limiter.Allows("Ann", "10.0.0.1", i));
    limiter.NoteFailure("Ann", "10.0.0.1", i);
  }
  EXPECT_FALSE(limiter.Allows("Ann", "10.0.0.1", 3));
  EXPECT_FALSE(limiter.Allows("Ann", "10.0.0.2", 3));  // from anywhere
  EXPECT_TRUE(limiter.Allows("Bob", "10.0.0.2", 3));
  // The failures happened at 0, 1 and 2. At 99 all three are younger than the 100-second window;
  // at 100 the first is exactly 100 old, which leaves two against a limit of three.
  EXPECT_FALSE(limiter.Allows("Ann", "10.0.0.2", 99));
  EXPECT_TRUE(limiter.Allows("Ann", "10.0.0.2", 100));  // the first failure aged out
}

TEST(LoginLimiterTest, OneAddressTryingManyNamesIsStopped) {
  LoginLimiter limiter(kLimits);
  for (int i = 0; i < 5; ++i) {
    limiter.NoteFailure("name" + std::to_string(i), "10.0.0.1", 0);
  }
  EXPECT_FALSE(limiter.Allows("someone else", "10.0.0.1", 1));
  EXPECT_TRUE(limiter.Allows("someone else", "10.0.0.2", 1));
}

TEST(LoginLimiterTest, AGoodLoginClearsItsNameButNotItsAddress) {
  LoginLimiter limiter(kLimits);
  for (int i = 0; i < 3; ++i) {
    limiter.NoteFailure("Ann", "10.0.0.1", 0);
  }
  limiter.NoteSuccess("Ann");
  EXPECT_TRUE(limiter.Allows("Ann", "10.0.0.9", 1));
  limiter.NoteFailure("Bob", "10.0.0.1", 1);
  limiter.NoteFailure("Bob", "10.0.0.1", 1);
  EXPECT_FALSE(limiter.Allows("Carl", "10.0.0.1", 1));  // five from this address in all
}

}  // namespace
}  // namespace accounts

/*
 * Runs a table of gift attempts through GiftRefusal and compares only whether a refusal comes
 * back, each refused row breaking a single condition.
 */
#include "social/GiftRules.h"

#include <gtest/gtest.h>

namespace social {
namespace {

struct GiftCase {
  const char* name;
  int sender;
  int receiver;
  int gift;
  int balance;
  bool refused;
};

TEST(GiftRulesTest, AGiftIsRelayedOnlyBetweenTwoSeatsWhenTheSenderCanPay) {
  // With five gifts the valid indices are 0 to 4, so the first case sends the last gift.
  constexpr int kGifts = 5;
  const GiftCase cases[] = {
      {"paid exactly", 0, 4, 4, kGiftPrice, false},
      {"one coin short", 1, 2, 0, kGiftPrice - 1, true},
      {"to oneself", 2, 2, 0, 1000, true},
      {"to no seat", 2, -1, 0, 1000, true},
      {"from beyond the seats", 5, 1, 0, 1000, true},
      {"an unknown gift", 1, 2, kGifts, 1000, true},
      {"a negative gift", 1, 2, -1, 1000, true},
  };
  for (const GiftCase& c : cases) {
    EXPECT_EQ(GiftRefusal(c.sender, c.receiver, c.gift, kGifts, c.balance).has_value(), c.refused)
        << c.name;
  }
}

}  // namespace
}  // namespace social

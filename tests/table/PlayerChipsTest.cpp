/*
 * Checks how an amount of coins is split into chip counts. One test compares worked breakdowns
 * field by field, the other sweeps a range of amounts and adds the chips back up with LaidOut, so
 * that chips plus Reminder must give the amount again.
 */
#include "table/PlayerChips.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

namespace table {

// Must stay in the namespace of PlayerChips: GoogleTest finds it there by argument-dependent
// lookup and prints the fields when a comparison fails.
void PrintTo(const PlayerChips& c, std::ostream* out) {
  *out << "{Tens " << c.Tens << ", Fiftys " << c.Fiftys << ", Hundreds " << c.Hundreds
       << ", OneThousands " << c.OneThousands << ", TenThousands " << c.TenThousands
       << ", HundredThousands " << c.HundredThousands << ", OneMillions " << c.OneMillions
       << ", Reminder " << c.Reminder << "}";
}

namespace {

// The coins the chips of a breakdown lay out.
long long LaidOut(const PlayerChips& c) {
  return 10LL * c.Tens + 50LL * c.Fiftys + 100LL * c.Hundreds + 1000LL * c.OneThousands +
         10000LL * c.TenThousands + 100000LL * c.HundredThousands + 1000000LL * c.OneMillions;
}

PlayerChips Chips(int fiftys, int hundreds, int thousands, int tenThousands, int hundredThousands,
                  int millions, int reminder) {
  // Tens is fixed at 0 because no expected breakdown uses a ten chip: 40 stays whole in Reminder.
  return {0, fiftys, hundreds, thousands, tenThousands, hundredThousands, millions, reminder};
}

TEST(PlayerChipsTest, BreaksAmountsIntoTheLargestChipsWithAtMostOneFifty) {
  const struct {
    int amount;
    PlayerChips expected;
  } cases[] = {
      {2350, Chips(1, 3, 2, 0, 0, 0, 0)},
      {170, Chips(1, 1, 0, 0, 0, 0, 20)},
      {40, Chips(0, 0, 0, 0, 0, 0, 40)},
      {1500000, Chips(0, 0, 0, 0, 5, 1, 0)},
      {500, Chips(0, 5, 0, 0, 0, 0, 0)},   // no 500 chip: five hundreds
      {5000, Chips(0, 0, 5, 0, 0, 0, 0)},  // no 5000 chip: five thousands
      {50, Chips(1, 0, 0, 0, 0, 0, 0)},
      {199, Chips(1, 1, 0, 0, 0, 0, 49)},
      {10, Chips(0, 0, 0, 0, 0, 0, 10)},  // no ten chip either
      {INT_MAX, Chips(0, 6, 3, 8, 4, 2147, 47)},
      {0, Chips(0, 0, 0, 0, 0, 0, 0)},
      {-30, Chips(0, 0, 0, 0, 0, 0, -30)},
      {-2000000, Chips(0, 0, 0, 0, 0, 0, -2000000)},  // the whole amount, not its remainder
  };
  // INT_MAX traced: 2147483647 gives 2147 millions, then 483647 gives 4, 8, 3 and 6 of the next
  // chips, no fifty, and 47 left over.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(PlayerChips::FromAmount(c.amount), c.expected);
  }
}

TEST(PlayerChipsTest, ThePositiveAmountLaidOutIsTheAmountRoundedDownToFifty) {
  // 997 shares no factor with 50, so the sweep meets each remainder from 0 to 49.
  for (int amount = 1; amount < 2100000; amount += 997) {
    const PlayerChips chips = PlayerChips::FromAmount(amount);
    ASSERT_EQ(LaidOut(chips) + chips.Reminder, amount);
    ASSERT_EQ(chips.Reminder, amount % 50) << amount;
    // Each count is capped where the next larger chip takes over. OneMillions has no cap, having
    // no larger chip above it.
    ASSERT_LE(chips.Fiftys, 1) << amount;
    ASSERT_LE(chips.Hundreds, 9) << amount;
    ASSERT_LE(chips.OneThousands, 9) << amount;
    ASSERT_LE(chips.TenThousands, 9) << amount;
    ASSERT_LE(chips.HundredThousands, 9) << amount;
  }
}

}  // namespace
}  // namespace table

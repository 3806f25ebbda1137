/*
 * Splits a coin amount greedily, each denomination taking what the larger ones left.
 */
#include "table/PlayerChips.h"

namespace table {
namespace {

constexpr int kFifty = 50;

// Takes as many whole `unit`s out of `rest` as it holds.
int TakeWhole(int& rest, int unit) {
  const int count = rest / unit;
  rest %= unit;
  return count;
}

}  // namespace

PlayerChips PlayerChips::FromAmount(int amount) {
  PlayerChips chips;
  if (amount <= 0) {
    chips.Reminder = amount;
    return chips;
  }
  int rest = amount;
  // 1234567 gives 1, 2, 3, 4 and 5 chips from one-millions down to hundreds, then one fifty, and
  // 17 stays in Reminder.
  chips.OneMillions = TakeWhole(rest, 1000000);
  chips.HundredThousands = TakeWhole(rest, 100000);
  chips.TenThousands = TakeWhole(rest, 10000);
  chips.OneThousands = TakeWhole(rest, 1000);
  chips.Hundreds = TakeWhole(rest, 100);
  if (rest >= kFifty) {
    chips.Fiftys = 1;
    rest -= kFifty;
  }
  chips.Reminder = rest;
  return chips;
}

}  // namespace table

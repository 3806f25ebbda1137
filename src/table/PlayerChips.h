// The breakdown of a coin amount into the chips that lay it out on the table: whole
// one-millions, hundred-thousands, ten-thousands, one-thousands and hundreds, at most one
// fifty, and what is left below 50. A plain value; 500 and 5000 chips never appear in it.
#pragma once

namespace table {

struct PlayerChips {
  int Tens = 0;    // always 0
  int Fiftys = 0;  // 0 or 1
  int Hundreds = 0;
  int OneThousands = 0;
  int TenThousands = 0;
  int HundredThousands = 0;
  int OneMillions = 0;
  int Reminder = 0;  // 0 to 49; the amount itself when it is 0 or below

  // Largest denominations first; an amount of 0 or below gives no chips.
  static PlayerChips FromAmount(int amount);

  friend bool operator==(const PlayerChips&, const PlayerChips&) = default;
};

}  // namespace table

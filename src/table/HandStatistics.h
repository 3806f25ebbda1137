// What the stored hand history says about the local player's play: hands played, won, lost
// and pushed, blackjacks, the biggest win of a round, the return so far (coins paid back per
// coin staked; a hand's bet holds its double and its insurance) and the last rounds with their
// cards and results. Read from the engine's record log, one compact JSON object a round, as the
// table writes them; records that are not rounds (free-coin grants) or do not parse are skipped.
#pragma once

#include "engine/RecordLog.h"

#include <cstddef>
#include <deque>
#include <string>

namespace table {

struct HandStatistics {
  static constexpr std::size_t kRecentRounds = 50;

  long long hands = 0;
  long long won = 0;
  long long lost = 0;
  long long pushed = 0;
  long long blackjacks = 0;
  long long biggestWin = 0;  // the largest rise of the balance in one round
  long long staked = 0;
  long long paid = 0;
  std::deque<std::string> recent;  // one line a round, the newest first

  double ReturnToPlayer() const { return staked > 0 ? double(paid) / double(staked) : 0.0; }

  static HandStatistics Read(const engine::RecordLog& records);
};

}  // namespace table

// The game's small value records, copied on assignment.
#pragma once

#include "core/GameEnums.h"

#include <optional>
#include <string>

namespace core {

// The betting limits of a table.
struct LevelData {
  int MinimumBetAmount = 0;  // coins
  int MaximumBetAmount = 0;  // coins
  LevelType Level_Type = LevelType::None;
};

// One hand's stake and the text of its last settlement.
struct HandScoreData {
  int BetAmount = 0;                     // coins, insurance chips included
  std::optional<std::string> AlertText;  // "+N" or "-N"; no value before the first settlement
};

// What judging one card gives.
struct ProcessedResult {
  PlayerStatus PlayerResultStatus = PlayerStatus::None;
};

}  // namespace core

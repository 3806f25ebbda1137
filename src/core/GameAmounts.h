// The game's fixed amounts that more than one part of the program relies on.
#pragma once

#include "core/GameEnums.h"
#include "core/GameRecords.h"

namespace core {

struct GameAmounts {
  // Coins granted on the very first run, before anything else was stored.
  static constexpr int kFirstRunBalance = 100000;
  // The limits of the first table, which every table button of the lobby opens.
  static constexpr LevelData kFirstTableLimits{100, 10000000, LevelType::Novice};
};

}  // namespace core

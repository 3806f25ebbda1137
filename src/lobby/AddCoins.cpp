#include "lobby/AddCoins.h"

#include "core/GameData.h"
#include "core/PreferenceKeys.h"
#include "engine/PreferenceStore.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace lobby {

int AddCoins(engine::PreferenceStore& preferences, int coins) {
  constexpr std::int64_t kLowest = std::numeric_limits<int>::min();
  constexpr std::int64_t kHighest = std::numeric_limits<int>::max();
  const std::int64_t sum = static_cast<std::int64_t>(core::GameData::PlayerBalence) + coins;
  core::GameData::PlayerBalence = static_cast<int>(std::clamp(sum, kLowest, kHighest));
  preferences.SetInt(core::PreferenceKeys::kCoinsCount, core::GameData::PlayerBalence);
  return core::GameData::PlayerBalence;
}

}  // namespace lobby

/*
 * Adds coins to the balance in memory, then writes the new balance and a matching log entry within
 * one store batch.
 */
#include "lobby/AddCoins.h"

#include "core/GameData.h"
#include "core/PreferenceKeys.h"
#include "engine/CompactJson.h"
#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "engine/RecordLog.h"
#include "engine/StoreBatch.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace lobby {

int AddCoins(engine::Engine& engine, int coins) {
  constexpr std::int64_t kLowest = std::numeric_limits<int>::min();
  constexpr std::int64_t kHighest = std::numeric_limits<int>::max();
  const int before = core::GameData::PlayerBalence;
  // The sum is taken in 64 bits because two ints could overflow before the clamp. From 2147483640,
  // adding 10 stops at 2147483647, and the entry records a grant of 7.
  const std::int64_t sum = static_cast<std::int64_t>(before) + coins;
  const int after = static_cast<int>(std::clamp(sum, kLowest, kHighest));
  core::GameData::PlayerBalence = after;
  // Named so that it lives until the return and spans both writes below.
  const engine::StoreBatch together(engine);
  engine.Preferences().SetInt(core::PreferenceKeys::kCoinsCount, after);
  engine.Records().Append(GrantEntry(after - before, after));
  return after;
}

std::string GrantEntry(int coins, int balanceAfter) {
  return engine::ToCompactJson(
      nlohmann::ordered_json{{"grant", coins}, {"balance_after", balanceAfter}});
}

}  // namespace lobby

// Adds coins to the local player's balance outside the table (lobby grants, the daily
// bonus): the in-memory balance, its stored copy "CoinsCount" and the grant's entry in the
// hand history change together, so that the history accounts for every coin of the balance.
#pragma once

#include <string>

namespace engine {
class Engine;
}  // namespace engine

namespace lobby {

// Saturates at the ends of the int range instead of wrapping; returns the new balance. The
// entry records the coins the balance actually took.
int AddCoins(engine::Engine& engine, int coins);

// The hand history's entry for coins granted between rounds, as one compact JSON object.
std::string GrantEntry(int coins, int balanceAfter);

}  // namespace lobby

// Adds coins to the local player's balance outside the table (lobby grants, the daily
// bonus): the in-memory balance and its stored copy "CoinsCount" change together.
#pragma once

namespace engine {
class PreferenceStore;
}  // namespace engine

namespace lobby {

// Saturates at the ends of the int range instead of wrapping; returns the new balance.
int AddCoins(engine::PreferenceStore& preferences, int coins);

}  // namespace lobby

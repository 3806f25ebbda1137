// A phone's own part of every round's draws: text the dealer cannot know when it commits.
// A phone makes one when it enters a table (16 random hex digits) and its player may set
// another; the round's client seed joins those of the phones that bet, in seat order.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fair {

inline constexpr std::size_t kClientSeedBytes = 8;     // 16 hex digits
inline constexpr std::size_t kLongestClientSeed = 64;  // characters
inline constexpr char kClientSeedSeparator = ',';

// 16 hex digits from the system's random source.
std::string FreshClientSeed();
// The same 16 hex digits for the same bytes (a seeded run replays its client seed).
std::string ClientSeedFromBytes(const std::array<unsigned char, kClientSeedBytes>& bytes);
// A seed a player may choose: 1 to 64 ASCII letters, digits, '-' or '_', so that seeds
// joined with ',' stay apart and every checker reads the same bytes.
bool IsValidClientSeed(std::string_view seed);
// The round's client seed: the bettors' seeds in seat order, joined by ','.
std::string JoinClientSeeds(const std::vector<std::string>& seedsInSeatOrder);

}  // namespace fair

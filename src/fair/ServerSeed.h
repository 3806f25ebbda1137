// The dealer's secret for one round: 32 bytes drawn before betting opens, published only
// as its commitment (the SHA-256 of the bytes, in hex) and revealed when the round ends.
// Also the hex text both travel as. Holds no state; libsodium does the hashing.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fair {

inline constexpr std::size_t kServerSeedBytes = 32;
using ServerSeed = std::array<unsigned char, kServerSeedBytes>;

// Fresh bytes from the system's random source.
ServerSeed FreshServerSeed();
// Lowercase hex of the SHA-256 of the 32 seed bytes (not of their hex text).
std::string CommitmentOf(const ServerSeed& seed);

// Lowercase hex, two digits a byte.
std::string ToHex(std::span<const unsigned char> bytes);
// 64 hex digits of either case; none for anything else.
std::optional<ServerSeed> ServerSeedFromHex(std::string_view hex);

}  // namespace fair

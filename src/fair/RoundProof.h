// What a dealer reveals when a round ends, and the check every phone makes of it: the
// seed must hash to the commitment the phone saw before the bets, and every card the phone
// was shown must be the one the scheme gives for the seed, the round's client seed and its
// place in drawing order. Plain values; no component.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fair {

struct RoundProof {
  std::string commit;      // hex SHA-256 of the server seed, published before betting
  std::string serverSeed;  // hex, revealed at the round's end
  std::string clientSeed;  // the round's, as the dealer used it
  std::vector<int> drawn;  // card ids in drawing order
};

enum class ProofVerdict {
  Sound,
  SeedUnreadable,    // not 64 hex digits
  CommitmentBroken,  // the seed does not hash to the commitment the phone saw
  CardsDiffer,       // a card shown is not the scheme's card at its place
};

// `commitSeen` is the commitment the phone saw before it bet; `clientSeed` the round's
// client seed as the phone knows it; `shown` the card ids it was shown, in drawing order.
ProofVerdict CheckRound(std::string_view commitSeen, std::string_view serverSeedHex,
                        const std::string& clientSeed, const std::vector<int>& shown);
// A short English reason for a verdict ("" for a sound round).
std::string_view DescribeVerdict(ProofVerdict verdict);

// What a phone shows a player whose round failed the check.
inline constexpr std::string_view kCardsDoNotMatch =
    "This round's cards do not match the dealer's commitment";

}  // namespace fair

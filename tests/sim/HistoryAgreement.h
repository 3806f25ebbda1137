// Holds the histories that the phones of one shared table wrote against each other: for
// every round of the host that two phones both settled, the dealer's cards and, for every
// seat, its cards, bets, insurance and settlements (status and payout) must be the same on
// both, and the same seats must have played. A settlement's text is the phone's display
// and may carry over an older one. Written from the history format alone; bad input
// becomes a disagreement.
#pragma once

#include <string>
#include <vector>

namespace sim::testing {

// `histories` holds each phone's whole history text, one JSON object per line. Each
// disagreement names the round, the phones and what differs.
std::vector<std::string> CheckAgreement(const std::vector<std::string>& histories);

}  // namespace sim::testing

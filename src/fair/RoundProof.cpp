/*
 * Judges a finished round by recomputing it from the revealed seed, stopping at the first step
 * that fails. The seed's text must decode before it can be hashed, and the cards are replayed only
 * once the hash matches.
 */
#include "fair/RoundProof.h"

#include "fair/FairShoe.h"
#include "fair/ServerSeed.h"

#include <cctype>

namespace fair {
namespace {

// Ignores letter case: CommitmentOf writes lowercase, while the commitment seen may use capitals.
bool SameHex(std::string_view a, std::string_view b) {
  if (a == b) {
    return true;
  }
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

ProofVerdict CheckRound(std::string_view commitSeen, std::string_view serverSeedHex,
                        const std::string& clientSeed, const std::vector<int>& shown) {
  const std::optional<ServerSeed> seed = ServerSeedFromHex(serverSeedHex);
  if (!seed) {
    return ProofVerdict::SeedUnreadable;
  }
  if (!SameHex(CommitmentOf(*seed), commitSeen)) {
    return ProofVerdict::CommitmentBroken;
  }
  // Order and length both count. More than 260 shown cards always differ, because the replay stops
  // when the pool is empty; no cards at all match.
  if (SchemeDraws(*seed, clientSeed, static_cast<int>(shown.size())) != shown) {
    return ProofVerdict::CardsDiffer;
  }
  return ProofVerdict::Sound;
}

std::string_view DescribeVerdict(ProofVerdict verdict) {
  switch (verdict) {
    case ProofVerdict::Sound:
      return "";
    case ProofVerdict::SeedUnreadable:
      return "the server seed is not 64 hex digits";
    case ProofVerdict::CommitmentBroken:
      return "the server seed does not hash to the commitment";
    case ProofVerdict::CardsDiffer:
      return "the cards are not the ones the seeds give";
  }
  return "";
}

}  // namespace fair

/*
 * Checks the verdict on a round from what a player gets to see: the commitment, the revealed seed,
 * the client seed and the cards shown. One sound round is built, and each case alters copies of
 * its parts before CheckRound judges them. The expected verdicts also fix an order: a seed that
 * cannot be read or does not match its commitment is reported as such, before any difference in
 * the cards.
 */
#include "fair/FairShoe.h"
#include "fair/RoundProof.h"
#include "fair/ServerSeed.h"

#include <gtest/gtest.h>

namespace fair {
namespace {

struct ProofCase {
  const char* name;
  // Edits its arguments in place; a case leaves the parts it does not test as they are.
  void (*tamper)(std::string& commit, std::string& seed, std::vector<int>& shown);
  ProofVerdict verdict;
};

TEST(RoundProofTest, ASoundRoundPassesAndEveryTamperingFails) {
  ServerSeed seed{};
  seed[0] = 42;
  const std::string commit = CommitmentOf(seed);
  // The case that swaps two cards needs the first two of these to differ. The seeds are fixed, so
  // that does not vary between runs.
  const std::vector<int> shown = SchemeDraws(seed, "0123456789abcdef", 7);
  // Where a case replaces a digit or a card, the new value depends on the old one, so that it is
  // sure to differ: a '0' becomes '1' and anything else '0', and card 52 becomes 1. An empty list
  // of cards contradicts nothing and passes as sound.
  const ProofCase cases[] = {
      {"untouched", [](std::string&, std::string&, std::vector<int>&) {}, ProofVerdict::Sound},
      {"the seed in capitals",
       [](std::string&, std::string& s, std::vector<int>&) {
         // Capitals stand for the same bytes, so the seed still hashes to its commitment.
         for (char& c : s) {
           c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
         }
       },
       ProofVerdict::Sound},
      {"one seed digit changed",
       [](std::string&, std::string& s, std::vector<int>&) { s[5] = s[5] == '0' ? '1' : '0'; },
       ProofVerdict::CommitmentBroken},
      {"the seed cut short", [](std::string&, std::string& s, std::vector<int>&) { s.pop_back(); },
       ProofVerdict::SeedUnreadable},
      {"not hex", [](std::string&, std::string& s, std::vector<int>&) { s[0] = 'g'; },
       ProofVerdict::SeedUnreadable},
      {"a commitment changed after the bets",
       [](std::string& c, std::string&, std::vector<int>&) { c[10] = c[10] == 'a' ? 'b' : 'a'; },
       ProofVerdict::CommitmentBroken},
      {"one card changed",
       [](std::string&, std::string&, std::vector<int>& v) { v[3] = v[3] % 52 + 1; },
       ProofVerdict::CardsDiffer},
      {"two cards swapped",
       [](std::string&, std::string&, std::vector<int>& v) { std::swap(v[0], v[1]); },
       ProofVerdict::CardsDiffer},
      {"a card id out of range",
       [](std::string&, std::string&, std::vector<int>& v) { v.back() = 53; },
       ProofVerdict::CardsDiffer},
      {"no cards shown", [](std::string&, std::string&, std::vector<int>& v) { v.clear(); },
       ProofVerdict::Sound},
  };
  for (const ProofCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string commitSeen = commit;
    std::string revealed = ToHex(seed);
    std::vector<int> cards = shown;
    c.tamper(commitSeen, revealed, cards);
    EXPECT_EQ(CheckRound(commitSeen, revealed, "0123456789abcdef", cards), c.verdict);
  }
  // The commitment and the seed are the true pair here, so only the other client seed can account
  // for the verdict.
  EXPECT_EQ(CheckRound(commit, ToHex(seed), "another", shown), ProofVerdict::CardsDiffer)
      << "the cards follow the client seed too";
  EXPECT_FALSE(DescribeVerdict(ProofVerdict::CardsDiffer).empty());
}

}  // namespace
}  // namespace fair

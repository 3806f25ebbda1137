/*
 * Holds the shoe's draws and seed commitments against fixed values and against the second
 * implementation in IndependentScheme.h. A repeatable server seed and a client seed go into
 * SchemeDraws or a FairShoe, and the cards that come out must equal those of DrawsOf for the same
 * seeds and count. Further tests cover the pool of 260 cards, stacked draws, the reading and
 * checking of seeds, and the spread of the card ids over many rounds.
 */
#include "IndependentScheme.h"

#include "fair/ClientSeed.h"
#include "fair/FairShoe.h"
#include "fair/ServerSeed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>

namespace fair::testing {
namespace {

// Gives a repeatable seed of 32 consecutive byte values: first = 200 fills it with 200 to 231.
SeedBytes CountingSeed(unsigned char first) {
  SeedBytes seed;
  std::iota(seed.begin(), seed.end(), first);
  return seed;
}

// The example worked through in docs/FAIRNESS.md.
TEST(FairShoeTest, TheDocumentedExampleGivesItsCommitmentAndCards) {
  const ServerSeed seed = CountingSeed(0);
  EXPECT_EQ(ToHex(seed), "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
  EXPECT_EQ(CommitmentOf(seed), "630dcd2966c4336691125448bbb25b4ff412a49c732db2c8abc1b8581bd710dd");
  // Id 47 comes up twice in these eight cards, which is possible because the pool holds five of
  // each id.
  EXPECT_EQ(SchemeDraws(seed, "0123456789abcdef", 8),
            (std::vector<int>{23, 24, 11, 47, 25, 39, 9, 47}));
  EXPECT_EQ(SchemeDraws(seed, "alice,bob", 6), (std::vector<int>{20, 48, 20, 27, 36, 8}));
}

struct SeedCase {
  const char* name;
  unsigned char firstByte;
  const char* clientSeed;
  int cards;
};

TEST(FairShoeTest, DrawsAndCommitmentsAgreeWithAnImplementationWrittenFromThePage) {
  // Each draw takes its position from the number of cards left, so the case of 260 cards compares
  // the two implementations at every pool size from 260 down to 1. The shorter cases vary the
  // seeds instead, including a client seed that is empty and one that joins two seeds with a
  // comma.
  const SeedCase cases[] = {
      {"a usual round", 0, "0123456789abcdef", 12},
      {"another seed", 200, "0123456789abcdef", 12},
      {"a chosen client seed", 7, "Lucky_7-seed", 12},
      {"two phones' seeds", 9, "00ff00ff00ff00ff,a1b2c3d4e5f60718", 20},
      {"an empty client seed", 31, "", 8},
      {"the whole pool, down to the last id", 64, "ffffffffffffffff", 260},
  };
  for (const SeedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const SeedBytes seed = CountingSeed(c.firstByte);
    EXPECT_EQ(CommitmentOf(seed), CommitOf(seed));
    EXPECT_EQ(SchemeDraws(seed, c.clientSeed, c.cards), DrawsOf(seed, c.clientSeed, c.cards));
  }
}

// Each seed's keyed HMAC and commitment are worked out once and kept: shoes of two seeds
// alive at once, asked in turn, must still each draw by their own seed.
TEST(FairShoeTest, ShoesOfTwoSeedsDrawnInTurnEachFollowTheirOwnSeed) {
  const SeedBytes first = CountingSeed(1);
  const SeedBytes second = CountingSeed(100);
  FairShoe a(first, "ab");
  FairShoe b(second, "ab");
  FairShoe again(first, "ab");
  for (int i = 0; i < 10; ++i) {
    a.Draw();
    b.Draw();
    again.Draw();
    // Both commitments are asked for after every round of draws, so a kept value handed out for
    // the wrong seed would show up here.
    EXPECT_EQ(CommitmentOf(first), CommitOf(first));
    EXPECT_EQ(CommitmentOf(second), CommitOf(second));
  }
  EXPECT_EQ(a.Drawn(), DrawsOf(first, "ab", 10));
  EXPECT_EQ(b.Drawn(), DrawsOf(second, "ab", 10));
  EXPECT_EQ(again.Drawn(), a.Drawn());
}

// Streams of the same seeds share the positions they found: shoes of one server seed and two
// client seeds drawn in turn, and a shoe that draws further than the one before it, must each
// still give the scheme's cards.
TEST(FairShoeTest, ShoesOfOneSeedAndTwoClientSeedsDrawnInTurnEachFollowTheirOwn) {
  const SeedBytes seed = CountingSeed(40);
  FairShoe first(seed, "ab");
  FairShoe second(seed, "ba");
  for (int i = 0; i < 10; ++i) {
    first.Draw();
    second.Draw();
  }
  EXPECT_EQ(first.Drawn(), DrawsOf(seed, "ab", 10));
  EXPECT_EQ(second.Drawn(), DrawsOf(seed, "ba", 10));
  // The counts lie on either side of the 10 cards drawn above: 4 needs fewer positions than were
  // already found, 30 has to go on past them.
  EXPECT_EQ(SchemeDraws(seed, "ab", 4), DrawsOf(seed, "ab", 4));
  EXPECT_EQ(SchemeDraws(seed, "ab", 30), DrawsOf(seed, "ab", 30));
}

TEST(FairShoeTest, ThePoolHoldsFiveDecksInOrderAndRunsDryAfterAllOfThem) {
  FairShoe shoe(CountingSeed(3), "ab");
  ASSERT_EQ(shoe.Pool().size(), 260u);
  EXPECT_EQ(shoe.Pool()[0], 1);
  // Index 51 closes the first deck with id 52, and index 52 opens the second with id 1 again.
  EXPECT_EQ(shoe.Pool()[51], 52);
  EXPECT_EQ(shoe.Pool()[52], 1);
  std::map<int, int> dealt;
  for (int i = 0; i < 260; ++i) {
    ++dealt[shoe.Draw()];
  }
  EXPECT_EQ(dealt.size(), 52u);
  // Together with the 52 distinct ids counted above, five of each within 1 to 52 account for all
  // 260 cards.
  EXPECT_TRUE(std::all_of(dealt.begin(), dealt.end(), [](const auto& c) {
    return c.first >= 1 && c.first <= 52 && c.second == 5;
  }));
  // Id 0 stands for no card, and such a draw is not recorded: Drawn still holds 260 entries
  // afterwards.
  EXPECT_EQ(shoe.Draw(), 0) << "an empty pool draws nothing";
  EXPECT_EQ(shoe.Drawn().size(), 260u);
}

TEST(FairShoeTest, AStackedShoeGivesTheStackedCardsWhichTheSchemeDoesNot) {
  const ServerSeed seed = CountingSeed(5);
  FairShoe shoe(seed, "cafe");
  // Id 1 is wanted three times, within the five that the pool holds; the request for six of them
  // at the end of the test is refused.
  const std::vector<int> wanted{1, 1, 10, 52, 1};
  ASSERT_TRUE(shoe.StackNextDraws(wanted));
  std::vector<int> dealt;
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    dealt.push_back(shoe.Draw());
  }
  EXPECT_EQ(dealt, wanted);
  // Both seeds are fixed, so this comparison gives the same result in every run and cannot fail by
  // chance.
  EXPECT_NE(dealt, SchemeDraws(seed, "cafe", 5));
  EXPECT_EQ(SchemeDraws(seed, "cafe", 5), DrawsOf(seed, "cafe", 5))
      << "the stacked shoe's draws leave the scheme's own untouched";
  EXPECT_FALSE(FairShoe(seed, "cafe").StackNextDraws({1, 1, 1, 1, 1, 1})) << "five aces only";
}

TEST(FairShoeTest, SeedsReadBackFromHexAndClientSeedsKeepToTheirCharacters) {
  const ServerSeed seed = FreshServerSeed();
  EXPECT_EQ(ServerSeedFromHex(ToHex(seed)), seed);
  // ToHex writes small letters, but a seed typed in capitals must read back to the same bytes.
  std::string upper = ToHex(seed);
  std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
  EXPECT_EQ(ServerSeedFromHex(upper), seed);
  // The four strings are refused for different reasons: empty, too short, of the right length but
  // with letters that are not hex, and one byte too long.
  for (const char* bad :
       {"", "00", "zz0102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
        "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f00"}) {
    EXPECT_FALSE(ServerSeedFromHex(bad)) << bad;
  }
  const std::string fresh = FreshClientSeed();
  EXPECT_EQ(fresh.size(), 16u);
  EXPECT_TRUE(IsValidClientSeed(fresh));
  EXPECT_NE(fresh, FreshClientSeed());
  EXPECT_TRUE(IsValidClientSeed("Lucky_7-seed"));
  EXPECT_TRUE(IsValidClientSeed(std::string(64, 'a')));
  // A comma joins the seeds of several bettors, and a colon separates the client seed from the
  // numbers after it in the text that is hashed for a draw, so neither may occur within a single
  // seed. The length limit lies between the 64 characters accepted above and the 65 refused here.
  for (const std::string& bad :
       {std::string(), std::string(65, 'a'), std::string("a,b"), std::string("a:b"),
        std::string("with space"), std::string("caf\xc3\xa9")}) {
    EXPECT_FALSE(IsValidClientSeed(bad)) << bad;
  }
  EXPECT_EQ(JoinClientSeeds({"aa", "bb", "cc"}), "aa,bb,cc");
  EXPECT_EQ(JoinClientSeeds({"aa"}), "aa");
  EXPECT_EQ(JoinClientSeeds({"", "bb"}), ",bb") << "a bettor without a seed still holds its place";
}

// Pearson's chi-square of the card ids dealt in many rounds, against five decks' even
// share. The limit is the 0.999 quantile for 51 degrees of freedom.
TEST(FairShoeTest, CardFrequenciesOverManyRoundsPassTheChiSquareTest) {
  constexpr int kRounds = 20000;
  constexpr int kCardsPerRound = 6;
  constexpr double kLimit = 87.97;
  // Indexed by card id, 1 to 52. Slot 0 would collect the id of an empty draw and must end at
  // zero.
  std::array<int, 53> counts{};
  ServerSeed seed = CountingSeed(11);
  for (int round = 0; round < kRounds; ++round) {
    // The round number goes into the first two seed bytes, low byte first: round 300 gives 44 and
    // 1. Two bytes tell 65536 rounds apart, so each of the 20000 has its own seed, and the outcome
    // is the same in every run.
    seed[0] = static_cast<unsigned char>(round);
    seed[1] = static_cast<unsigned char>(round >> 8);
    for (const int id : SchemeDraws(seed, "0123456789abcdef", kCardsPerRound)) {
      ++counts[static_cast<std::size_t>(id)];
    }
  }
  // 20000 rounds of 6 cards are 120000 draws, or about 2307.7 for each of the 52 ids.
  const double expected = double(kRounds) * kCardsPerRound / 52;
  double chiSquare = 0;
  for (int id = 1; id <= 52; ++id) {
    const double gap = counts[static_cast<std::size_t>(id)] - expected;
    chiSquare += gap * gap / expected;
  }
  EXPECT_EQ(counts[0], 0);
  EXPECT_LT(chiSquare, kLimit);
}

}  // namespace
}  // namespace fair::testing

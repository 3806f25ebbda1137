/*
 * Checks the computed strategy table in three ways: its best plays against a list of familiar
 * hands, the effect of the five-card payout against a figure worked out by hand, and its expected
 * returns against the limits set by the stake. The Hand helper turns a list of card values into
 * the view that the table is asked about.
 */
#include "table/StrategyTable.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace table {
namespace {

// Aces are passed as 11. While the total is over 21, an ace is lowered to 1 by taking off 10, and
// the hand is soft if one still counts 11. {11, 11} adds up to 22 and becomes a soft 12, while
// cardValues keeps both elevens.
HandInView Hand(std::vector<int> cards, int dealerUp, bool canDouble = true, bool canSplit = true) {
  HandInView hand;
  hand.handValue = std::accumulate(cards.begin(), cards.end(), 0);
  int softAces = 0;
  for (int card : cards) {
    softAces += card == 11 ? 1 : 0;
  }
  while (hand.handValue > 21 && softAces > 0) {
    hand.handValue -= 10;
    --softAces;
  }
  hand.soft = softAces > 0;
  hand.cardValues = std::move(cards);
  hand.dealerUp = dealerUp;
  hand.canDouble = canDouble;
  hand.canSplit = canSplit;
  return hand;
}

TEST(StrategyTableTest, TheComputedPlaysAgreeWithTheUsualChartWhereTheRulesDoNotDiffer) {
  struct Case {
    const char* what;
    HandInView hand;
    Play best;
  };
  const Case cases[] = {
      {"hard 20 stands", Hand({10, 10}, 10, true, false), Play::Stand},
      {"hard 11 doubles against a 6", Hand({6, 5}, 6), Play::Double},
      {"hard 11 hits when doubling is not offered", Hand({6, 5}, 6, false), Play::Hit},
      {"hard 12 stands against a 6", Hand({10, 2}, 6), Play::Stand},
      {"hard 16 hits against a 7", Hand({10, 6}, 7), Play::Hit},
      {"eights split against a 6", Hand({8, 8}, 6), Play::Split},
      {"aces split against a 5", Hand({11, 11}, 5), Play::Split},
      {"tens stand rather than split", Hand({10, 10}, 6), Play::Stand},
      {"soft 18 stands against a 7", Hand({11, 7}, 7), Play::Stand},
      {"hard 5 hits", Hand({3, 2}, 10), Play::Hit},
  };
  const StrategyTable& table = StrategyTable::Computed();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(table.Best(c.hand), c.best) << PlayName(table.Best(c.hand));
  }
}

TEST(StrategyTableTest, TheFiveCardPayoutMakesAFourCardSixteenHitWhereTwoCardsStand) {
  const StrategyTable& table = StrategyTable::Computed();
  EXPECT_EQ(table.Best(Hand({10, 6}, 6)), Play::Stand);
  // A fifth card from ace to 5 keeps 16 at 21 or under, so the return is 10/13 - 8/13 = 2/13,
  // about +0.15 per coin.
  EXPECT_EQ(table.Best(Hand({2, 3, 5, 6}, 6)), Play::Hit);
  // Hitting four cards: 5 of 13 ranks keep the hand at 21 or under and pay +2; the rest bust.
  EXPECT_NEAR(table.ExpectedReturn(Hand({2, 3, 5, 6}, 6), Play::Hit), 5.0 / 13.0 * 2.0 - 8.0 / 13.0,
              1e-12);
}

TEST(StrategyTableTest, ReturnsAreExpectedNetWinsPerCoinAndStayInsideTheirBounds) {
  const StrategyTable& table = StrategyTable::Computed();
  for (int up = 2; up <= 11; ++up) {
    SCOPED_TRACE(::testing::Message() << "dealer " << up);
    // A 21 that stands loses only to a dealer's blackjack or five cards, and never wins
    // more than the stake.
    const double twentyOne = table.ExpectedReturn(Hand({10, 5, 6}, up), Play::Stand);
    EXPECT_LE(twentyOne, 1.0);
    EXPECT_GT(twentyOne, 0.5);
    // The two values serve to reach the total. At 13 the first one is 11, which Hand counts as an
    // ace, so that pass checks a soft hand. Doubling puts two coins at stake, hence limits twice
    // as wide as those for Stand.
    for (int total = 4; total <= 20; ++total) {
      const HandInView hand = Hand({total - 2, 2}, up);
      EXPECT_GE(table.ExpectedReturn(hand, Play::Stand), -1.0);
      EXPECT_LE(table.ExpectedReturn(hand, Play::Double), 2.0);
      EXPECT_GE(table.ExpectedReturn(hand, Play::Double), -2.0);
    }
  }
}

}  // namespace
}  // namespace table

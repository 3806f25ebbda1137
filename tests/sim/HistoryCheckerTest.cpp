#include "sim/HistoryChecker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using sim::testing::HistoryChecker;

// Rounds at a table of 100 to 10000, worked out by hand from the table's rules. Cards are
// [suit, rank]: suits 1 spades, 2 clubs, 3 diamonds, 4 hearts; rank 1 is the ace.

// Ace and king on 100: paid 250 at once (+150); no hand is left, so the dealer keeps its 16.
const std::string kBlackjack =
    R"({"round":1,"table":{"min":100,"max":10000},"balance_before":1000,"balance_after":1150,)"
    R"("dealer":{"cards":[[3,9],[4,7]],"status":"None"},"players":[{"seat":2,"local":true,)"
    R"("insurance":0,"hands":[{"cards":[[1,1],[2,13]],"actions":[],"bet":100,)"
    R"("settlements":[{"status":"BlackJack","payout":250,"text":"+150"}]}]}],)"
    R"("stats":{"TotalGameCount":1,"wonCount":1}})";

// 18 against 18: the stake comes back, the text stays as it was (none yet), the dealer pushes.
const std::string kPush =
    R"({"round":1,"table":{"min":100,"max":10000},"balance_before":1000,"balance_after":1000,)"
    R"("dealer":{"cards":[[3,10],[2,8]],"status":"Push"},"players":[{"seat":2,"local":true,)"
    R"("insurance":0,"hands":[{"cards":[[1,10],[4,8]],"actions":["stand"],"bet":100,)"
    R"("settlements":[{"status":"Push","payout":100,"text":null}]}]}],)"
    R"("stats":{"TotalGameCount":1,"wonCount":0}})";

// The player hits 12 to 17; the dealer draws on 15 and busts.
const std::string kDealerBust =
    R"({"round":1,"table":{"min":100,"max":10000},"balance_before":1000,"balance_after":1100,)"
    R"("dealer":{"cards":[[3,9],[4,6],[2,13]],"status":"Busted"},"players":[{"seat":2,)"
    R"("local":true,"insurance":0,"hands":[{"cards":[[1,10],[4,2],[2,5]],)"
    R"("actions":["hit","stand"],"bet":100,)"
    R"("settlements":[{"status":"Won","payout":200,"text":"+200"}]}]}],)"
    R"("stats":{"TotalGameCount":1,"wonCount":1}})";

// Eights split on 100 (the new hand books 100 and gets its card first); hand 0 stands on 18,
// hand 1 doubles 11 to 20 on another 100; both beat the dealer's 17.
const std::string kSplit =
    R"({"round":1,"table":{"min":100,"max":10000},"balance_before":1000,"balance_after":1300,)"
    R"("dealer":{"cards":[[2,10],[3,7]],"status":"None"},"players":[{"seat":2,"local":true,)"
    R"("insurance":0,"hands":[{"cards":[[1,8],[3,10]],"actions":["split","stand"],"bet":100,)"
    R"("settlements":[{"status":"Won","payout":200,"text":"+200"}]},)"
    R"({"cards":[[4,8],[2,3],[1,9]],"actions":["double"],"bet":200,)"
    R"("settlements":[{"status":"Won","payout":400,"text":"+400"}]}]}],)"
    R"("stats":{"TotalGameCount":2,"wonCount":2}})";

// 300 staked of 400; a gift of 10 paid before the insurance leaves 90, which covers the 50
// chip of the half of 300 but not its 100. The 19 loses to the dealer's 20, insurance and all.
const std::string kInsuredAfterAGift =
    R"({"round":1,"table":{"min":100,"max":10000},"balance_before":400,"balance_after":40,)"
    R"("dealer":{"cards":[[1,1],[4,9]],"status":"None"},"players":[{"seat":2,)"
    R"("local":true,"insurance":50,"hands":[{"cards":[[2,10],[3,9]],)"
    R"("actions":["insurance_yes","stand"],"bet":350,)"
    R"("settlements":[{"status":"Failed","payout":0,"text":"-350"}]}]}],)"
    R"("stats":{"TotalGameCount":1,"wonCount":0},"gifts_paid":10})";

// Insurance of 50 on 100 against the dealer's ace and king: the answer ends the turn and the
// insured hand (bet 150) gets 2 x (150 / 3) back.
const std::string kInsured =
    R"({"round":1,"table":{"min":100,"max":10000},"balance_before":1000,"balance_after":950,)"
    R"("dealer":{"cards":[[1,1],[4,13]],"status":"BlackJack"},"players":[{"seat":2,)"
    R"("local":true,"insurance":50,"hands":[{"cards":[[2,10],[3,9]],)"
    R"("actions":["insurance_yes"],"bet":150,)"
    R"("settlements":[{"status":"Insured","payout":100,"text":"+100"}]}]}],)"
    R"("stats":{"TotalGameCount":1,"wonCount":0}})";

const std::string kGrantAfterBlackjack = R"({"grant":5000,"balance_after":6150})";

// A round the seat played out while its phone was away: a win of 100 settled on its return,
// the stake taken from the balance it still held.
const std::string kSettledAwayAfterBlackjack =
    R"({"round":2,"table_round":5,"settled_away":{"seat":2,"bets":100,"payout":200},)"
    R"("stake":100,"balance_before":1150,"balance_after":1250})";

// The push of the second round shows the text hand 0 kept from the blackjack of the first.
const std::string kPushAfterGrant =
    R"({"round":2,"table":{"min":100,"max":10000},"balance_before":6150,"balance_after":6150,)"
    R"("dealer":{"cards":[[3,10],[2,8]],"status":"Push"},"players":[{"seat":2,"local":true,)"
    R"("insurance":0,"hands":[{"cards":[[1,10],[4,8]],"actions":["stand"],"bet":100,)"
    R"("settlements":[{"status":"Push","payout":100,"text":"+150"}]}]}],)"
    R"("stats":{"TotalGameCount":2,"wonCount":1}})";

// Tens split on 100: the new hand's ace makes a blackjack, paid at once; hand 0 stands on 17
// and loses to 18. One hand of the two ended with a blackjack, which leaves the player's count
// of blackjacks at 1 for the next round.
const std::string kSplitWithBlackjack =
    R"({"round":1,"table":{"min":100,"max":10000},"balance_before":1000,"balance_after":1050,)"
    R"("dealer":{"cards":[[2,10],[3,8]],"status":"None"},"players":[{"seat":2,"local":true,)"
    R"("insurance":0,"hands":[{"cards":[[1,10],[3,7]],"actions":["split","stand"],"bet":100,)"
    R"("settlements":[{"status":"Failed","payout":0,"text":"-100"}]},)"
    R"({"cards":[[4,10],[2,1]],"actions":[],"bet":100,)"
    R"("settlements":[{"status":"BlackJack","payout":250,"text":"+150"}]}]}],)"
    R"("stats":{"TotalGameCount":2,"wonCount":1}})";

// The next round: a double to 20 finishes the only hand. The round reset cleared the count
// the split left, so the hand is not ended during play and the dealer must draw to its 16.
// As recorded here the dealer stands on 16, which breaks that rule; the good
// case with the dealer's 3 is the same round played right.
const std::string kDoubleAfterSplitRound =
    R"({"round":2,"table":{"min":100,"max":10000},"balance_before":1050,"balance_after":1250,)"
    R"("dealer":{"cards":[[3,10],[2,6]],"status":"None"},"players":[{"seat":2,"local":true,)"
    R"("insurance":0,"hands":[{"cards":[[1,5],[4,6],[2,9]],"actions":["double"],"bet":200,)"
    R"("settlements":[{"status":"Won","payout":400,"text":"+400"}]}]}],)"
    R"("stats":{"TotalGameCount":3,"wonCount":2}})";

// After the blackjack of round 1 the game ends with 100 staked and one card dealt: the stake is
// gone and nothing was paid.
const std::string kAbandonedAfterBlackjack =
    R"({"round":2,"abandoned":true,"stake":100,"table":{"min":100,"max":10000},)"
    R"("balance_before":1150,"balance_after":1050,"dealer":{"cards":[],"status":"None"},)"
    R"("players":[{"seat":2,"local":true,"insurance":0,"hands":[{"cards":[[1,10]],"actions":[],)"
    R"("bet":100,"settlements":[]}]}],"stats":{"TotalGameCount":1,"wonCount":1}})";

// The next start's first round: a push shows no text, since the new table has shown none.
const std::string kPushOnTheNextVisit =
    R"({"round":3,"first_of_visit":true,"table":{"min":100,"max":10000},)"
    R"("balance_before":1050,"balance_after":1050,)"
    R"("dealer":{"cards":[[3,10],[2,8]],"status":"Push"},"players":[{"seat":2,"local":true,)"
    R"("insurance":0,"hands":[{"cards":[[1,10],[4,8]],"actions":["stand"],"bet":100,)"
    R"("settlements":[{"status":"Push","payout":100,"text":null}]}]}],)"
    R"("stats":{"TotalGameCount":2,"wonCount":1}})";

// The line with one piece of it replaced; the piece must be there.
std::string With(std::string line, std::string_view from, std::string_view to) {
  const auto at = line.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) {
    line.replace(at, from.size(), to);
  }
  return line;
}

std::vector<std::string> Check(const std::vector<std::string>& lines) {
  HistoryChecker checker;
  for (const std::string& line : lines) {
    checker.Feed(line);
  }
  return checker.Violations();
}

TEST(HistoryCheckerTest, AcceptsRoundsPlayedByTheRules) {
  struct GoodCase {
    const char* label;
    std::vector<std::string> lines;
  };
  const GoodCase cases[] = {
      {"blackjack", {kBlackjack}},
      {"push before any text", {kPush}},
      {"dealer bust", {kDealerBust}},
      {"split with a double", {kSplit}},
      {"insured against the dealer's blackjack", {kInsured}},
      {"grant, then a push keeping the old text",
       {kBlackjack, kGrantAfterBlackjack, kPushAfterGrant}},
      {"a history opened by the first-run grant, a lobby grant between the rounds",
       {R"({"grant":1000,"balance_after":1000})", kBlackjack, kGrantAfterBlackjack,
        kPushAfterGrant}},
      {"free coins paid during the round and listed with it",
       {With(With(kDealerBust, R"("balance_after":1100)", R"("balance_after":6100)"),
             R"("wonCount":1}})", R"("wonCount":1},"grants":5000})")}},
      {"a gift paid during the round and listed with it",
       {With(With(kDealerBust, R"("balance_after":1100)", R"("balance_after":1090)"),
             R"("wonCount":1}})", R"("wonCount":1},"gifts_paid":10})")}},
      {"a gift between rounds opens the entry, free coins then pay for the bet",
       {With(With(kDealerBust, R"("balance_before":1000,"balance_after":1100)",
                  R"("balance_before":50,"balance_after":5140)"),
             R"("wonCount":1}})", R"("wonCount":1},"grants":5000,"gifts_paid":10})")}},
      {"a gift paid before the insurance, which the lower balance then caps", {kInsuredAfterAGift}},
      {"a round abandoned when the game ended, then the next visit of the table",
       {kBlackjack, kAbandonedAfterBlackjack, kPushOnTheNextVisit}},
      {"a new visit without an abandoned round",
       {kBlackjack, With(kPushOnTheNextVisit, R"("balance_before":1050,"balance_after":1050)",
                         R"("balance_before":1150,"balance_after":1150)")}},
      {"a win settled while the phone was away", {kBlackjack, kSettledAwayAfterBlackjack}},
      {"a win settled while away, the stake already out of the balance",
       {kBlackjack, With(With(kSettledAwayAfterBlackjack, R"("stake":100)", R"("stake":0)"),
                         R"("balance_after":1250)", R"("balance_after":1350)")}},
      {"the round reset clears the counts, so the dealer draws after a split round",
       {kSplitWithBlackjack, With(kDoubleAfterSplitRound, R"("cards":[[3,10],[2,6]])",
                                  R"("cards":[[3,10],[2,6],[4,3]])")}},
  };
  for (const GoodCase& good : cases) {
    SCOPED_TRACE(good.label);
    EXPECT_THAT(Check(good.lines), ::testing::IsEmpty());
  }
}

TEST(HistoryCheckerTest, ReportsEveryBrokenRule) {
  struct BadCase {
    const char* label;
    std::vector<std::string> lines;
    const char* violation;
  };
  const BadCase cases[] = {
      {"blackjack paid as a win",
       {With(With(kBlackjack, R"("payout":250)", R"("payout":200)"), R"("balance_after":1150)",
             R"("balance_after":1100)")},
       "round 1, hand 0: payout 200 for BlackJack with bet 100; expected 250"},
      {"dealer stood on 16",
       {With(kDealerBust, R"("cards":[[3,9],[4,6],[2,13]],"status":"Busted")",
             R"("cards":[[3,10],[4,6]],"status":"None")")},
       "dealer stood on 16"},
      {"dealer drew on a soft 17",
       {With(kPush, R"("cards":[[3,10],[2,8]])", R"("cards":[[2,6],[1,1],[4,1]])")},
       "dealer drew on 17"},
      {"money not balancing",
       {With(kDealerBust, R"("balance_after":1100)", R"("balance_after":1200)")},
       "balance_after 1200 does not balance: 1000 - bets 100 + payouts 200 = 1100"},
      {"split of unequal cards",
       {With(kSplit, R"("cards":[[4,8],)", R"("cards":[[4,9],)")},
       "hand 0: split of 8S 9H, cards of different value"},
      {"unknown status name",
       {With(kPush, R"("status":"Push","payout")", R"("status":"Winner","payout")")},
       R"(unknown status "Winner")"},
      {"dealer stood on 16 in the round after a split",
       {kSplitWithBlackjack, kDoubleAfterSplitRound},
       "round 2, dealer stood on 16 (10D 6C)"},
      {"listed free coins that the balance does not show",
       {With(kDealerBust, R"("wonCount":1}})", R"("wonCount":1},"grants":5000})")},
       "balance_after 1100 does not balance"},
      {"a gift paid that the balance does not show",
       {With(kDealerBust, R"("wonCount":1}})", R"("wonCount":1},"gifts_paid":10})")},
       "balance_after 1100 does not balance"},
      {"insurance capped below half the bet with no gift to explain it",
       {With(With(kInsuredAfterAGift, R"(,"gifts_paid":10})", "}"), R"("balance_after":40)",
             R"("balance_after":50)")},
       "insurance 50 for a main bet of 300; expected 100"},
      {"abandoned round whose stake did not leave the balance",
       {kBlackjack,
        With(kAbandonedAfterBlackjack, R"("balance_after":1050)", R"("balance_after":1150)")},
       "round 2 (abandoned): balance_after 1150 is not 1050"},
      {"abandoned round whose stake is not its bets",
       {kBlackjack, With(With(kAbandonedAfterBlackjack, R"("stake":100)", R"("stake":50)"),
                         R"("balance_after":1050)", R"("balance_after":1100)")},
       "stake 50 is not the bets 100"},
      {"abandoned round that moved the counters",
       {kBlackjack,
        With(kAbandonedAfterBlackjack, R"("TotalGameCount":1)", R"("TotalGameCount":2)")},
       "the counters moved though the round was not finished"},
      {"abandoned round that does not follow the balance",
       {kBlackjack,
        With(With(kAbandonedAfterBlackjack, R"("balance_before":1150)", R"("balance_before":1250)"),
             R"("balance_after":1050)", R"("balance_after":1150)")},
       "balance_before 1250 does not follow the previous balance_after 1150"},
      {"a push on a new visit showing a text the new table never had",
       {kBlackjack, With(With(kPushOnTheNextVisit, R"("first_of_visit":true,)", ""),
                         R"("balance_before":1050,"balance_after":1050)",
                         R"("balance_before":1150,"balance_after":1150)")},
       "text null after Push"},
      {"a lobby grant that the balance does not show",
       {R"({"grant":1000,"balance_after":1000})", R"({"grant":15000,"balance_after":17000})"},
       "line 2, grant: balance_after 17000 is not 1000 + 15000"},
      {"a settlement taken while away that pays more than it was told",
       {kBlackjack,
        With(kSettledAwayAfterBlackjack, R"("balance_after":1250)", R"("balance_after":1450)")},
       "round 2 (settled away): balance_after 1450 is not 1250"},
      {"a settlement taken while away that takes part of the stake",
       {kBlackjack, With(With(kSettledAwayAfterBlackjack, R"("stake":100)", R"("stake":50)"),
                         R"("balance_after":1250)", R"("balance_after":1300)")},
       "stake 50 is neither 0 nor the bets 100"},
      {"balance_before not following the previous line",
       {kBlackjack, kPushAfterGrant},
       "round 2, balance_before 6150 does not follow the previous balance_after 1150"},
  };
  for (const BadCase& bad : cases) {
    SCOPED_TRACE(bad.label);
    EXPECT_THAT(Check(bad.lines), ::testing::Contains(::testing::HasSubstr(bad.violation)));
  }
}

}  // namespace

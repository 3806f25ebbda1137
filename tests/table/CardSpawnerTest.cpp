/*
 * Plays blackjack rounds on a single-player table under a simulated clock and checks what each
 * moment of a round leaves behind. In RoundTest the shoe is stacked first, because the deal draws
 * from it in order: player, dealer, player, then the dealer's hole card. BetAndDeal then takes the
 * stake and starts the deal, and engine.Advance lets the scheduled steps fall due, with checks
 * just before and just after a due time. Results are read from the hands, the balance, the stored
 * preferences and the JSON history records. ManyRoundsTest plays an unstacked shoe in a loop and
 * audits the money from those records.
 */
#include "SinglePlayerTableFixture.h"

#include "engine/RecordLog.h"

#include <nlohmann/json.hpp>

namespace table::testing {
namespace {

using core::PlayerStatus;

class RoundTest : public SinglePlayerTableFixture {
 protected:
  double Now() const { return engine.GetClock().Time(); }
  std::size_t PlayerCards() { return PlayerHand().CardsGot.size(); }
  std::size_t DealerCards() { return DealerHand().CardsGot.size(); }
  // Each visit overwrites the string, so the newest record is what remains after the walk. A
  // record must already have been written, because parsing throws when there is none.
  nlohmann::json LastHistoryEntry() {
    std::string last;
    engine.Records().ForEach([&](std::string_view record) { last = record; });
    return nlohmann::json::parse(last);
  }
};

TEST_F(RoundTest, TheDealComesEveryHalfSecondWithTheFourthCardFaceDown) {
  StackShoe({Rank(10), Rank(9), Rank(7), Rank(5)});
  const double deal = Now();
  BetAndDeal(100);
  // Advancing by zero still runs what is due at the present moment, which is how the first card
  // arrives without time passing.
  engine.Advance(0.0);
  EXPECT_EQ(PlayerCards(), 1U);
  EXPECT_EQ(DealerCards(), 0U);
  engine.Advance(0.5);
  EXPECT_EQ(DealerCards(), 1U);
  engine.Advance(0.5);
  EXPECT_EQ(PlayerCards(), 2U);
  engine.Advance(0.5);
  ASSERT_EQ(DealerCards(), 2U);
  EXPECT_TRUE(DealerHand().CardsGot[1]->CardFlipped);
  EXPECT_EQ(DealerHand().HandCardValue, 9) << "the hole card does not count yet";

  // The deal has used 1.5 s so far, so this stops at 2.49 s, just short of the offer, and the next
  // advance crosses it at 2.51 s.
  engine.Advance(0.99);
  EXPECT_FALSE(Manager().ControlsOffered());
  engine.Advance(0.02);
  EXPECT_TRUE(Manager().ControlsOffered()) << "controls at 2.5 s after the deal";
  EXPECT_NEAR(Now() - deal, 2.51, 1e-9);
  EXPECT_EQ(PlayerHand().HandCardValue, 17);
}

TEST_F(RoundTest, TheDealerTurnsTheHoleCardTwoSecondsAfterTheTurnAndDrawsOncePerSecond) {
  // Player 10+7; dealer 9, hole 5 (14), then draws 2 (16) and 3 (19) and stands.
  StackShoe({Rank(10), Rank(9), Rank(7), Rank(5), Rank(2), Rank(3)});
  BetAndDeal(100);
  engine.Advance(3.0);
  Manager().RoundFinished();  // the player stands
  // Times from here count from the stand: 1.99 s is just before the hole card turns and 2.01 s
  // just after. The draws then show at 3.01 s and 4.01 s, and the settlement at 5.01 s.
  engine.Advance(1.99);
  EXPECT_TRUE(DealerHand().CardsGot[1]->CardFlipped);
  engine.Advance(0.02);
  EXPECT_FALSE(DealerHand().CardsGot[1]->CardFlipped);
  EXPECT_EQ(DealerHand().HandCardValue, 14);
  engine.Advance(1.0);
  EXPECT_EQ(DealerCards(), 3U);
  engine.Advance(1.0);
  EXPECT_EQ(DealerCards(), 4U);
  EXPECT_EQ(DealerHand().HandCardValue, 19);
  // The last draw and the settlement are separate steps one second apart, so at 19 the player's
  // hand is still undecided.
  EXPECT_EQ(PlayerHand().HandStatus, PlayerStatus::None) << "not settled before the check";
  engine.Advance(1.0);
  EXPECT_EQ(DealerCards(), 4U) << "19 stands";
  EXPECT_EQ(PlayerHand().HandStatus, PlayerStatus::Wasted) << "17 loses to 19";
  EXPECT_EQ(Player().ScoreCtrl->GetBalence(), 100000 - 100);
}

// The player holds 10 + 6 and the king makes 26. The dealer has 6 + 5 = 11, a total that would
// call for another card if a live hand were left to beat.
TEST_F(RoundTest, ABustedHandLeavesTheDealerNothingToDraw) {
  StackShoe({Rank(10), Rank(6), Rank(6), Rank(5), Rank(13)});
  BetAndDeal(100);
  engine.Advance(3.0);
  Player().CreateRandomCard(false);  // a hit: 10 + 6 + king
  EXPECT_EQ(PlayerHand().HandStatus, PlayerStatus::Wasted) << "settled at once";
  // The stake left the balance when the bet was placed, so a loss books nothing more: 100000 - 100
  // = 99900.
  EXPECT_EQ(Player().ScoreCtrl->GetBalence(), 100000 - 100);
  engine.Advance(2.01);
  EXPECT_FALSE(DealerHand().CardsGot[1]->CardFlipped);
  EXPECT_EQ(DealerCards(), 2U);
  // Runs well past the time a dealer check would take, so a second settlement or a second history
  // record would show up here.
  engine.Advance(5.0);
  EXPECT_EQ(engine.Records().Count(), 1U);
  EXPECT_EQ(Player().ScoreCtrl->GetBalence(), 100000 - 100) << "nothing booked twice";
}

TEST_F(RoundTest, AnOpeningBlackjackIsSettledAndCountedOnce) {
  // Player ace + king against a dealer ace: no insurance question.
  StackShoe({Rank(1), Rank(1), Rank(13), Rank(9)});
  BetAndDeal(100);
  // The deal gives a card every half second from 0 s, so the player's second card lands at 1.0 s
  // and the hand is settled before the dealer's hole card is dealt.
  engine.Advance(1.0);
  EXPECT_EQ(PlayerHand().HandStatus, PlayerStatus::RewardGot);
  // The payout of 250 is the stake of 100 plus a win of 150, one and a half times the stake, which
  // leaves 100150.
  EXPECT_EQ(Player().ScoreCtrl->GetBalence(), 100000 - 100 + 250);
  // This reaches 2.6 s, past the 2.5 s mark where a question or the controls would otherwise
  // appear. Both must stay away because the hand is already settled.
  engine.Advance(1.6);
  EXPECT_FALSE(Manager().InsuranceQuestion().has_value());
  EXPECT_FALSE(Manager().ControlsOffered());
  EXPECT_TRUE(DealerHand().CardsGot[1]->CardFlipped);
  engine.Advance(0.41);  // 3.0 s after the deal: 2 s after the player's second card
  EXPECT_FALSE(DealerHand().CardsGot[1]->CardFlipped);
  // The dealer's ace and 9 make 20, so no third card comes.
  EXPECT_EQ(DealerCards(), 2U);
  engine.Advance(5.0);
  EXPECT_EQ(engine.Preferences().GetInt("TotalGameCount"), 1);
  EXPECT_EQ(engine.Preferences().GetInt("wonCount"), 1);
  EXPECT_EQ(Player().ScoreCtrl->GetBalence(), 100000 + 150);
  // The counters could look right while the hand was settled twice, so the history is checked for
  // a single settlement too.
  EXPECT_EQ(LastHistoryEntry()["players"][0]["hands"][0]["settlements"].size(), 1U);
}

// InsuranceQuestion carries two facts: whether it holds a value says if the question is open, and
// the value itself says if the dealer has blackjack. Here the ace covers a king, so the value is
// true.
TEST_F(RoundTest, AnAceOverAKingAsksTheInsuranceQuestionWithTheBlackjackFlag) {
  StackShoe({Rank(10), Rank(1), Rank(8), Rank(13)});
  BetAndDeal(100);
  engine.Advance(2.51);
  ASSERT_TRUE(Manager().InsuranceQuestion().has_value());
  EXPECT_TRUE(*Manager().InsuranceQuestion());
  EXPECT_FALSE(Manager().ControlsOffered());
  // The answer passes the same flag back. With true the player gets no turn, and the dealer's hole
  // card turns 2 s later without RoundFinished being called.
  Manager().PlayerRejectInsurence(true);  // No: the dealer's blackjack ends the turn
  engine.Advance(2.01);
  EXPECT_EQ(DealerHand().HandStatus, PlayerStatus::BlackJack) << "the hole card shows it";
  engine.Advance(1.0);
  EXPECT_EQ(DealerHand().HandStatus, PlayerStatus::BlackJack);
  EXPECT_EQ(PlayerHand().HandStatus, PlayerStatus::Wasted);
}

// An ace over a 5 is 16, not blackjack, so the question opens with false. Refusing it hands the
// controls to the player at once, with no time advanced.
TEST_F(RoundTest, AnAceOverAFiveAsksWithoutTheFlagAndPlayGoesOn) {
  StackShoe({Rank(10), Rank(1), Rank(8), Rank(5)});
  BetAndDeal(100);
  engine.Advance(2.51);
  ASSERT_TRUE(Manager().InsuranceQuestion().has_value());
  EXPECT_FALSE(*Manager().InsuranceQuestion());
  Manager().PlayerRejectInsurence(false);
  EXPECT_TRUE(Manager().ControlsOffered());
}

TEST_F(RoundTest, TheTableIsClearedThreeSecondsAfterTheSettlement) {
  StackShoe({Rank(10), Rank(10), Rank(10), Rank(7)});
  BetAndDeal(100);
  engine.Advance(3.0);
  Manager().RoundFinished();
  engine.Advance(3.01);  // the dealer's 17 stands at once: settled 3 s after the stand
  EXPECT_EQ(PlayerHand().HandStatus, PlayerStatus::Won);
  // Four cards are out of the 260, which leaves 256 until the reset puts them back.
  EXPECT_EQ(Deck().AllCards.size(), 256U);
  // Counted from the stand, this is 3.01 + 2.98 = 5.99 s. The reset is due at 6 s, 3 s after the
  // settlement, and the next advance crosses it.
  engine.Advance(2.98);
  EXPECT_EQ(PlayerCards(), 2U) << "the cards stay until the reset";
  engine.Advance(0.02);
  EXPECT_EQ(Deck().AllCards.size(), 260U);
  EXPECT_EQ(PlayerCards(), 0U);
  EXPECT_EQ(PlayerHand().HandStatus, PlayerStatus::None);
  EXPECT_EQ(Player().ScoreCtrl->GetBetAmount(0), 0);
  // Returned cards must have this mark cleared as well; a full count alone would not show a card
  // that came back still marked.
  EXPECT_TRUE(std::none_of(Deck().AllCards.begin(), Deck().AllCards.end(),
                           [](const engine::Weak<Card>& card) { return card->AlreadyChecked; }));
}

TEST_F(RoundTest, TheBalanceAndTheStatisticsAreStored) {
  StackShoe({Rank(10), Rank(10), Rank(10), Rank(7)});
  BetAndDeal(500);
  EXPECT_EQ(engine.Preferences().GetInt("CoinsCount"), 100000 - 500) << "the stake leaves at once";
  engine.Advance(3.0);
  Manager().RoundFinished();
  // The settlement falls 3 s after the stand and the reset 6 s after it, so 4 s reads the stored
  // values between the two. The player's 20 beats 17: 99500 plus 1000 returned is 100500.
  engine.Advance(4.0);
  EXPECT_EQ(engine.Preferences().GetInt("CoinsCount"), 100000 + 500);
  EXPECT_EQ(core::GameData::PlayerBalence, 100000 + 500);
  EXPECT_EQ(engine.Preferences().GetInt("TotalGameCount"), 1);
  EXPECT_EQ(engine.Preferences().GetInt("wonCount"), 1);
  EXPECT_EQ(core::GameData::NumberofGamesPlayed, 1);
}

// The suits differ because a card is written as a pair of suit number and rank: the 10 of Heart
// becomes [4,10] and the 9 of Claver [2,9]. The player's 17 loses to the dealer's 18, so the
// payout is 0 and the text shows the lost stake.
TEST_F(RoundTest, TheHandHistoryRecordsTheRoundInItsShape) {
  StackShoe({{core::TypeofCard::Heart, 10},
             {core::TypeofCard::Claver, 9},
             {core::TypeofCard::Diamond, 7},
             {core::TypeofCard::Ispade, 9}});
  BetAndDeal(200);
  engine.Advance(3.0);
  Manager().RoundFinished();
  engine.Advance(4.0);
  ASSERT_EQ(engine.Records().Count(), 1U);
  const nlohmann::json entry = LastHistoryEntry();
  EXPECT_EQ(entry["round"], 1);
  EXPECT_EQ(entry["table"], nlohmann::json::parse(R"({"min":100,"max":10000000})"));
  EXPECT_EQ(entry["balance_before"], 100000);
  EXPECT_EQ(entry["balance_after"], 100000 - 200);
  EXPECT_EQ(entry["dealer"], nlohmann::json::parse(R"({"cards":[[2,9],[1,9]],"status":"None"})"));
  const nlohmann::json player = entry["players"][0];
  EXPECT_EQ(player["seat"], 2);
  EXPECT_EQ(player["local"], true);
  EXPECT_EQ(player["insurance"], 0);
  EXPECT_EQ(player["hands"][0]["cards"], nlohmann::json::parse("[[4,10],[3,7]]"));
  EXPECT_EQ(player["hands"][0]["bet"], 200);
  EXPECT_EQ(player["hands"][0]["settlements"],
            nlohmann::json::parse(R"([{"status":"Failed","payout":0,"text":"-200"}])"));
  EXPECT_EQ(entry["stats"], nlohmann::json::parse(R"({"TotalGameCount":1,"wonCount":0})"));
}

TEST_F(RoundTest, FreeCoinsPaidDuringARoundAreListedWithItsEntry) {
  // Eight cards cover two rounds of four, with the player's 17 losing to 18 in both.
  StackShoe({Rank(10), Rank(9), Rank(7), Rank(9), Rank(10), Rank(9), Rank(7), Rank(9)});
  // This grant of 5000 lifts the balance to 105000 before the round takes its starting figure, so
  // it must not appear among the round's grants.
  Manager().GetChips(1);  // before the stake: part of the starting balance
  BetAndDeal(200);
  engine.Advance(3.0);
  Manager().GetChips(1);  // a reward during the round
  Manager().RoundFinished();
  engine.Advance(8.0);  // settled, reset and betting open again
  ASSERT_EQ(engine.Records().Count(), 1U);
  nlohmann::json entry = LastHistoryEntry();
  EXPECT_EQ(entry["balance_before"], 105000);
  // The grant inside the round enters the closing balance: 105000 - 200 + 5000 = 109800. Without
  // the grants field, the bets and payouts in the entry could not explain that figure.
  EXPECT_EQ(entry["balance_after"], 105000 - 200 + 5000);
  EXPECT_EQ(entry["grants"], 5000);

  BetAndDeal(200);
  engine.Advance(3.0);
  Manager().RoundFinished();
  engine.Advance(8.0);  // settled, reset and betting open again
  ASSERT_EQ(engine.Records().Count(), 2U);
  entry = LastHistoryEntry();
  EXPECT_FALSE(entry.contains("grants")) << "the next round starts without the old grant";
  // The second round opens at 109800 and loses 200, ending at 109600.
  EXPECT_EQ(entry["balance_after"], 105000 - 200 + 5000 - 200);
}

}  // namespace
}  // namespace table::testing

namespace table::testing {
namespace {

// Plays rounds to the end as a simple player would: hit below 17, refuse insurance.
class ManyRoundsTest : public SinglePlayerTableFixture {
 protected:
  // Runs until the history gains a record, which marks the round as settled. This relies on
  // rounds_ equalling the number of records on entry. The limit of 200 half-second steps, 100 s of
  // simulated time, ends the loop if a round gets stuck; the record count checked by the test then
  // falls short.
  void PlayRound(int bet) {
    BetAndDeal(bet);
    for (int step = 0; step < 200 && engine.Records().Count() == rounds_; ++step) {
      engine.Advance(0.5);
      // An open question is answered before the controls are looked at, and its own flag is handed
      // back as the answer.
      if (Manager().InsuranceQuestion()) {
        Manager().PlayerRejectInsurence(*Manager().InsuranceQuestion());
      } else if (Manager().ControlsOffered()) {
        if (PlayerHand().HandCardValue < 17) {
          Player().CreateRandomCard(false);
        } else {
          Manager().RoundFinished();
        }
      }
    }
    ++rounds_;
    // The reset comes 3 s after the settlement and betting reopens 1 s later, so 4.5 s leaves a
    // margin before the next bet.
    engine.Advance(4.5);  // the reset, and betting open again
  }

  std::size_t rounds_ = 0;
};

// The stakes cycle through 100, 150, 200, 250 and 300, so a coin lost or booked twice shows at
// different amounts.
TEST_F(ManyRoundsTest, EveryRoundBalancesToTheCoin) {
  for (int round = 0; round < 60; ++round) {
    PlayRound(100 + 50 * (round % 5));
  }
  ASSERT_EQ(engine.Records().Count(), 60U);
  int previousAfter = 100000;
  engine.Records().ForEach([&](std::string_view record) {
    const nlohmann::json entry = nlohmann::json::parse(record);
    // Rebuilds the closing balance from the record alone: opening balance, minus each hand's bet,
    // plus each settlement's payout. Insurance is refused in every round, so no term for it is
    // needed.
    long long expected = entry["balance_before"].get<long long>();
    for (const auto& hand : entry["players"][0]["hands"]) {
      expected -= hand["bet"].get<long long>();
      for (const auto& settlement : hand["settlements"]) {
        expected += settlement["payout"].get<long long>();
      }
    }
    EXPECT_EQ(entry["balance_after"].get<long long>(), expected) << record;
    // Chaining each opening balance to the previous closing one catches money that changes between
    // rounds, which the sum within one record cannot see.
    EXPECT_EQ(entry["balance_before"].get<int>(), previousAfter) << "no coin lost between rounds";
    previousAfter = entry["balance_after"].get<int>();
  });
  EXPECT_EQ(engine.Preferences().GetInt("CoinsCount"), previousAfter);
  EXPECT_EQ(engine.Preferences().GetInt("TotalGameCount"), 60);
  EXPECT_EQ(Deck().AllCards.size(), 260U);
}

}  // namespace
}  // namespace table::testing

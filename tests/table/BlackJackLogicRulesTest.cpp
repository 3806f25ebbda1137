/*
 * Checks the two decisions that close a round: how an open player hand compares with the dealer's,
 * and when the dealer stops drawing. The comparison test writes values and statuses straight into
 * the hands, while the dealer test deals real cards from a stacked shoe. Both run all their rows
 * on one table, so each row has to overwrite or clear what the row before left behind.
 */
#include "SinglePlayerTableFixture.h"

#include "table/BlackJackLogic.h"

namespace table::testing {
namespace {

using core::PlayerStatus;

// The first fields describe both hands before the comparison, and the last two give the statuses
// after it. The dealer's status is checked too, because a push changes it: with 19 against 19 both
// hands end as Push.
struct Comparison {
  const char* name;
  int dealerValue;
  PlayerStatus dealerStatus;
  int playerValue;
  PlayerStatus playerStatus;
  bool insured;
  PlayerStatus expected;
  PlayerStatus dealerAfter;
};

class FinalComparisonTest : public SinglePlayerTableFixture {};

TEST_F(FinalComparisonTest, OpenHandsAreJudgedAgainstTheDealer) {
  const Comparison cases[] = {
      {"higher wins", 18, PlayerStatus::None, 19, PlayerStatus::None, false, PlayerStatus::Won,
       PlayerStatus::None},
      {"lower loses", 19, PlayerStatus::None, 18, PlayerStatus::None, false, PlayerStatus::Failed,
       PlayerStatus::None},
      {"equal pushes, and so does the dealer", 19, PlayerStatus::None, 19, PlayerStatus::None,
       false, PlayerStatus::Push, PlayerStatus::Push},
      {"a busted dealer loses to a 12", 24, PlayerStatus::Busted, 12, PlayerStatus::None, false,
       PlayerStatus::Won, PlayerStatus::Busted},
      {"dealer blackjack beats 20", 21, PlayerStatus::BlackJack, 20, PlayerStatus::None, false,
       PlayerStatus::Failed, PlayerStatus::BlackJack},
      {"dealer blackjack against insurance", 21, PlayerStatus::BlackJack, 20, PlayerStatus::None,
       true, PlayerStatus::Insured, PlayerStatus::BlackJack},
      {"five dealer cards beat a three-card 21", 19, PlayerStatus::FiveDragons, 21,
       PlayerStatus::TwentyOne, false, PlayerStatus::Failed, PlayerStatus::FiveDragons},
      {"a three-card 21 is compared", 20, PlayerStatus::None, 21, PlayerStatus::TwentyOne, false,
       PlayerStatus::Won, PlayerStatus::None},
      {"a settled hand is left alone", 21, PlayerStatus::BlackJack, 21, PlayerStatus::RewardGot,
       false, PlayerStatus::RewardGot, PlayerStatus::BlackJack},
  };
  for (const Comparison& row : cases) {
    SCOPED_TRACE(row.name);
    // No cards are dealt here. All five inputs are written in each row, because the previous
    // comparison has changed the statuses.
    DealerHand().HandCardValue = row.dealerValue;
    DealerHand().HandStatus = row.dealerStatus;
    PlayerHand().HandCardValue = row.playerValue;
    PlayerHand().HandStatus = row.playerStatus;
    Player().PlayerTookedInsurence = row.insured;
    BlackJackLogic::Reference()->CheckNormalPlayerStatus(DealerHand(), {Player()});
    EXPECT_EQ(PlayerHand().HandStatus, row.expected);
    EXPECT_EQ(DealerHand().HandStatus, row.dealerAfter);
  }
}

struct DealerRule {
  const char* name;
  std::vector<CardFace> cards;  // dealt face up to the dealer
  bool stops;
  PlayerStatus status;
};

TEST_F(FinalComparisonTest, TheDealerDrawsToSixteenAndStandsOnEverySeventeen) {
  // An ace counts 11 here, so ace and six make a soft 17, and the dealer stands on it. The five
  // small cards add up to 2 + 3 + 2 + 4 + 3 = 14, below 17, yet the dealer stops because of their
  // number.
  const DealerRule cases[] = {
      {"16 draws", {Rank(10), Rank(6)}, false, PlayerStatus::None},
      {"hard 17 stands", {Rank(10), Rank(7)}, true, PlayerStatus::None},
      {"soft 17 stands", {Rank(1), Rank(6)}, true, PlayerStatus::None},
      {"22 is busted", {Rank(10), Rank(6), Rank(6)}, true, PlayerStatus::Busted},
      {"two-card 21 is blackjack", {Rank(1), Rank(13)}, true, PlayerStatus::BlackJack},
      {"five cards under 17",
       {Rank(2), Rank(3), Rank(2), Rank(4), Rank(3)},
       true,
       PlayerStatus::FiveDragons},
  };
  for (const DealerRule& row : cases) {
    SCOPED_TRACE(row.name);
    // The dealer's hand is emptied and the shoe refilled before the new cards are stacked, so that
    // the row draws exactly its own cards.
    Dealer().ResetAllCardsAndValues();
    Deck().RestoreAllCards();
    StackShoe(row.cards);
    for (std::size_t i = 0; i < row.cards.size(); ++i) {
      Dealer().CreateRandomCard(false);
    }
    // True means that the dealer takes no further card.
    EXPECT_EQ(BlackJackLogic::Reference()->CheckDealerStatus(Dealer()), row.stops);
    EXPECT_EQ(DealerHand().HandStatus, row.status);
    // Drops the calls the dealer still has pending, so none of them runs into the next row.
    Dealer().CancelInvoke();
  }
}

}  // namespace
}  // namespace table::testing

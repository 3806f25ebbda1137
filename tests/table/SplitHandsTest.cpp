/*
 * Plays blackjack rounds through the table's own buttons to pin down what Split does: when it is
 * offered, how the second hand is staked and dealt, in which order the hands are played and what
 * they are paid. A typical test stacks the shoe, deals a pair, splits it, waits out the switch to
 * each hand, presses its buttons and runs the round until it settles. Cards have to be stacked
 * before the press that draws them, and a press made during a switch is refused. Expected balances
 * count from kStartBalance against a dealer fixed at 17.
 */
#include "PlayerActionsFixture.h"

#include "table/StatusAlert.h"

#include <fmt/format.h>

namespace table::testing {
namespace {

using core::ChipType;
using core::PlayerStatus;
using Names = std::vector<std::string>;

// The dealer stands on 17 at once; the player's cards decide the round.
constexpr int kDealerUp = 10;
constexpr int kDealerHole = 7;

// DealPair and PressSplit return an AssertionResult, so ASSERT_TRUE can end a test at the step
// that failed instead of playing on with the wrong cards.
class SplitHandsTest : public PlayerActionsFixture {
 protected:
  // Deals the pair against the dealer's 17 on a bet of `chips`.
  ::testing::AssertionResult DealPair(int first, int second,
                                      const std::vector<ChipType>& chips = {ChipType::Hundred}) {
    // The deal alternates: player, dealer's open card, player, dealer's hole card. DealPair(8, 8)
    // therefore stacks 8, 10, 8, 7.
    return BetAndPressDeal(chips, {Rank(first), Rank(kDealerUp), Rank(second), Rank(kDealerHole)});
  }

  // Presses Split; the new hand receives `newHandCard`, then hand 0 `firstHandCard`.
  ::testing::AssertionResult PressSplit(int newHandCard, int firstHandCard) {
    // Both cards are stacked before the press because the split draws them at once. After
    // DealPair(8, 8), PressSplit(3, 2) leaves 8 and 2 in hand 0 and 8 and 3 in hand 1.
    StackShoe({Rank(newHandCard), Rank(firstHandCard)});
    if (!Press(Controls().SplitButton)) {
      return ::testing::AssertionFailure() << "Split could not be pressed";
    }
    return ::testing::AssertionSuccess();
  }

  // Whether the action buttons take presses now (Hit and Stand stand for them all).
  bool ControlsReact() {
    return CanPress(Controls().HitButton) && CanPress(Controls().StandButton);
  }

  // The margin carries the clock just past the hold, so that the next press is taken. The wait is
  // needed after the split as well, since hand 0's play also begins with a switch.
  void WaitForTheHandSwitch() { engine.Advance(kHandSwitch + kMargin); }
};

// A bet of 100 out of 150 leaves 50, too little for a second stake of 100, so the eights get no
// offer although their values match. King and queen show that the value counts and not the rank.
TEST_F(SplitHandsTest, SplitIsOfferedForTwoCardsOfTheSameValueThatTheBalanceCanMatch) {
  struct OfferCase {
    int first;
    int second;
    int balance;
    bool offered;
    const char* what;
  };
  const OfferCase cases[] = {
      {13, 12, kStartBalance, true, "king and queen are both worth 10"},
      {1, 1, kStartBalance, true, "two aces"},
      {1, 13, kStartBalance, false, "ace and king are worth 11 and 10"},
      {8, 8, 150, false, "a pair the balance cannot match"},
  };
  for (const OfferCase& c : cases) {
    SCOPED_TRACE(c.what);
    ReopenTableWith(c.balance);
    ASSERT_TRUE(DealPair(c.first, c.second));
    EXPECT_EQ(Shown(Controls().SplitButton), c.offered);
    EXPECT_EQ(CanPress(Controls().SplitButton), c.offered);
    // Ace and king are a blackjack, which may leave no turn to play, so Stand is pressed just
    // where the controls are offered.
    if (Manager().ControlsOffered()) {
      ASSERT_TRUE(Press(Controls().StandButton));
    }
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_TRUE(LastRoundBalances());
  }
}

TEST_F(SplitHandsTest, SplitIsNotOfferedOnceTheHandHoldsAThirdCard) {
  ASSERT_TRUE(DealPair(5, 5));
  ASSERT_TRUE(Shown(Controls().SplitButton));
  // A third 5 keeps the card values equal, so the number of cards is what withdraws the offer.
  StackShoe({Rank(5)});
  ASSERT_TRUE(Press(Controls().HitButton));
  ASSERT_EQ(PlayerHand().CardsGot.size(), 3U);
  EXPECT_FALSE(Shown(Controls().SplitButton));
  EXPECT_FALSE(Press(Controls().SplitButton));
  ASSERT_TRUE(Press(Controls().StandButton));
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(Player().PlayerHands.size(), 1U);
  EXPECT_EQ(Balance(), kStartBalance - 100) << "15 loses to 17";
  EXPECT_TRUE(LastRoundBalances());
}

TEST_F(SplitHandsTest, SplitIsNotOfferedAgainWhenBothHandsHoldAPairOnceMore) {
  ASSERT_TRUE(DealPair(8, 8));
  ASSERT_TRUE(PressSplit(8, 8));
  EXPECT_FALSE(Shown(Controls().SplitButton));
  WaitForTheHandSwitch();
  EXPECT_FALSE(Shown(Controls().SplitButton)) << "hand 0 holds 8 and 8 again";
  EXPECT_FALSE(Press(Controls().SplitButton));
  ASSERT_TRUE(Press(Controls().StandButton));
  WaitForTheHandSwitch();
  EXPECT_FALSE(Shown(Controls().SplitButton)) << "hand 1 holds 8 and 8";
  EXPECT_FALSE(Press(Controls().SplitButton));
  ASSERT_TRUE(Press(Controls().StandButton));
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(Player().PlayerHands.size(), 2U);
  EXPECT_EQ(Balance(), kStartBalance - 200) << "two hands of 16 lose to 17";
  EXPECT_TRUE(LastRoundBalances());
}

// AceCount follows the aces that still count 11. Ace and 5 make 16 with a count of 1; the 9 would
// make 25, so the ace drops to 1, the total becomes 15 and the count 0.
TEST_F(SplitHandsTest, SplitAcesEachKeepOneAceThatCanStillCountOne) {
  ASSERT_TRUE(DealPair(1, 1));
  ASSERT_TRUE(PressSplit(5, 5));
  for (int hand = 0; hand < 2; ++hand) {
    SCOPED_TRACE(fmt::format("hand {}", hand));
    ASSERT_EQ(PlayerHand(hand).CardsGot.size(), 2U);
    EXPECT_EQ(PlayerHand(hand).CardsGot[0]->CardIndex, 1);
    EXPECT_EQ(PlayerHand(hand).HandCardValue, 16) << "the ace counts 11 beside the 5";
    EXPECT_EQ(PlayerHand(hand).AceCount, 1);
  }
  for (int hand = 0; hand < 2; ++hand) {
    SCOPED_TRACE(fmt::format("hand {}", hand));
    // One wait fits both passes: the split starts the switch to hand 0, and Stand on hand 0 starts
    // the one to hand 1.
    WaitForTheHandSwitch();
    ASSERT_EQ(Player().PlayerCurrentHandIndex, hand);
    StackShoe({Rank(9)});
    ASSERT_TRUE(Press(Controls().HitButton));
    EXPECT_EQ(PlayerHand(hand).HandCardValue, 15) << "ace, 5 and 9";
    EXPECT_EQ(PlayerHand(hand).AceCount, 0);
    EXPECT_EQ(PlayerHand(hand).HandStatus, PlayerStatus::None) << "not busted";
    ASSERT_TRUE(Press(Controls().StandButton));
  }
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(Balance(), kStartBalance - 200) << "two hands of 15 lose to 17";
  EXPECT_TRUE(LastRoundBalances());
}

// The bet is 100 + 50 + 10 + 10 = 170, but hand 1 is built from the chips of 50 and more, 100 + 50
// = 150. The hands carry different stakes, and 18 against 17 wins 170 + 150 = 320 in all.
TEST_F(SplitHandsTest, TheSecondHandIsBookedInChipsOfFiftyAndMore) {
  ASSERT_TRUE(DealPair(8, 8, {ChipType::Hundred, ChipType::Fifty, ChipType::Ten, ChipType::Ten}));
  const int balance = Balance();
  ASSERT_TRUE(PressSplit(10, 10));
  EXPECT_EQ(Bet(1), 150) << "a 100 and a 50 chip; the 20 below 50 is not placed";
  EXPECT_EQ(Bet(0), 170);
  EXPECT_EQ(Balance(), balance - 150);
  EXPECT_EQ(PlayerHand(1).ChipsCreated.size(), 2U);
  for (int hand = 0; hand < 2; ++hand) {
    WaitForTheHandSwitch();
    ASSERT_TRUE(Press(Controls().StandButton));
  }
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(Balance(), kStartBalance + 170 + 150) << "two hands of 18 beat 17";
  EXPECT_TRUE(LastRoundBalances());
}

TEST_F(SplitHandsTest, TwoBlackjacksAfterASplitArePaidAtOnceAndEndTheTurnWithoutASwitch) {
  ASSERT_TRUE(DealPair(1, 1));
  // Taken before the split, because the split itself finishes both hands; one record more then
  // marks the end of this round.
  const std::size_t rounds = engine.Records().Count();
  const double split = Now();
  ASSERT_TRUE(PressSplit(13, 12));
  EXPECT_EQ(PlayerHand(0).HandStatus, PlayerStatus::RewardGot);
  EXPECT_EQ(PlayerHand(1).HandStatus, PlayerStatus::RewardGot);
  // Two stakes of 100 go out and each blackjack brings back its stake plus 150, so the balance is
  // 300 above the start here and has to be the same after settling.
  EXPECT_EQ(Balance(), kStartBalance - 200 + 250 + 250) << "each blackjack returns 250";
  EXPECT_EQ(VisibleActionButtons(), Names{}) << "the turn is over";
  EXPECT_FALSE(Player().IsInvoking(&CardPlayer::HandChange)) << "no hand switch";
  EXPECT_TRUE(Controls().HitButton->button->Interactable());
  EXPECT_TRUE(PlayerHand(0).BigHand);
  EXPECT_TRUE(PlayerHand(1).BigHand);

  // CardFlipped is true while the hole card lies face down. One check just before the due time and
  // one just after it pin the moment the dealer turns it, counted from the split.
  AdvanceTo(split + kTurnToHoleCard - kMargin);
  EXPECT_TRUE(DealerHand().CardsGot[1]->CardFlipped);
  AdvanceTo(split + kTurnToHoleCard + kMargin);
  EXPECT_FALSE(DealerHand().CardsGot[1]->CardFlipped) << "the dealer's turn has begun";
  ASSERT_TRUE(RunUntilRoundsAre(rounds + 1));
  EXPECT_EQ(Balance(), kStartBalance + 300) << "nothing is paid twice";
  EXPECT_EQ(DealerHand().CardsGot.size(), 2U);
  EXPECT_TRUE(LastRoundBalances());
  EXPECT_TRUE(SettledOnce());
}

TEST_F(SplitHandsTest, ABlackjackOnOneNewHandIsPaidAtOnceAndOnlyTheOtherIsPlayed) {
  struct OneBlackjackCase {
    int newHandCard;
    int firstHandCard;
    int blackjackHand;
  };
  // The order of the cards picks the blackjack hand: 13 then 5 gives hand 1 ace and king and
  // leaves hand 0 with ace and 5, and 5 then 13 gives the reverse.
  for (const OneBlackjackCase& c : {OneBlackjackCase{13, 5, 1}, OneBlackjackCase{5, 13, 0}}) {
    SCOPED_TRACE(fmt::format("blackjack on hand {}", c.blackjackHand));
    ReopenTableWith(kStartBalance);
    ASSERT_TRUE(DealPair(1, 1));
    ASSERT_TRUE(PressSplit(c.newHandCard, c.firstHandCard));
    const int played = 1 - c.blackjackHand;
    EXPECT_EQ(PlayerHand(c.blackjackHand).HandStatus, PlayerStatus::RewardGot);
    EXPECT_EQ(Balance(), kStartBalance - 200 + 250);
    EXPECT_EQ(Player().PlayerCurrentHandIndex, played);
    EXPECT_TRUE(Manager().ControlsOffered());
    WaitForTheHandSwitch();
    ASSERT_TRUE(ControlsReact());
    EXPECT_TRUE(PlayerHand(played).BigHand);
    EXPECT_FALSE(PlayerHand(c.blackjackHand).BigHand);

    ASSERT_TRUE(Press(Controls().StandButton));
    EXPECT_EQ(VisibleActionButtons(), Names{}) << "the blackjack hand is not played";
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(Balance(), kStartBalance - 200 + 250) << "ace and 5 lose to 17";
    EXPECT_TRUE(LastRoundBalances());
    EXPECT_TRUE(SettledOnce());
  }
}

TEST_F(SplitHandsTest, TheControlsHoldStillForTwoSecondsAtEachSwitchAndStandMovesToHandOne) {
  ASSERT_TRUE(DealPair(8, 8, {ChipType::Hundred}));
  ASSERT_TRUE(PressSplit(3, 2));  // hand 0: 8 + 2, hand 1: 8 + 3
  struct Switch {
    int played;
    const char* after;
  };
  for (const Switch& s : {Switch{0, "the split"}, Switch{1, "Stand on hand 0"}}) {
    SCOPED_TRACE(s.after);
    // Each pass times the switch from the press that caused it: the split for the first, the Stand
    // at the end of the first pass for the second. A wait placed before this line would shift the
    // window checked below.
    const double switched = Now();
    EXPECT_EQ(Player().PlayerCurrentHandIndex, s.played);
    EXPECT_TRUE(Shown(Controls().HitButton)) << "the buttons stay on the screen";
    EXPECT_FALSE(ControlsReact());
    EXPECT_FALSE(Press(Controls().HitButton));
    EXPECT_EQ(PlayerHand(s.played).CardsGot.size(), 2U) << "a press in the switch draws nothing";
    AdvanceTo(switched + kHandSwitch - kMargin);
    EXPECT_FALSE(ControlsReact());
    AdvanceTo(switched + kHandSwitch + kMargin);
    EXPECT_TRUE(ControlsReact());
    EXPECT_TRUE(PlayerHand(s.played).BigHand) << "the played hand at full size";
    EXPECT_FALSE(PlayerHand(1 - s.played).BigHand) << "the waiting hand at half size";
    if (s.played == 0) {
      ASSERT_TRUE(Press(Controls().StandButton));
    }
  }
  // The 9 takes hand 1 from 11 to 20, which wins 100, while hand 0 stood on 10 and loses 100.
  StackShoe({Rank(9)});
  ASSERT_TRUE(Press(Controls().HitButton));
  EXPECT_EQ(PlayerHand(1).CardsGot.size(), 3U) << "the hit lands on hand 1";
  EXPECT_EQ(PlayerHand(0).CardsGot.size(), 2U);
  ASSERT_TRUE(Press(Controls().StandButton));
  EXPECT_EQ(VisibleActionButtons(), Names{}) << "Stand on hand 1 ends the turn";
  EXPECT_TRUE(PlayerHand(0).BigHand) << "both hands back at full size";
  EXPECT_TRUE(PlayerHand(1).BigHand);
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(Balance(), kStartBalance) << "10 loses to 17, 20 beats it";
  EXPECT_TRUE(LastRoundBalances());
}

TEST_F(SplitHandsTest, EachSplitHandGetsItsOwnWinOrLossBanner) {
  ASSERT_TRUE(DealPair(8, 8, {ChipType::Hundred}));
  ASSERT_TRUE(PressSplit(6, 5));  // 13 and 14 against the dealer's 17: both lose
  WaitForTheHandSwitch();
  ASSERT_TRUE(Press(Controls().StandButton));
  WaitForTheHandSwitch();
  ASSERT_TRUE(Press(Controls().StandButton));
  ASSERT_TRUE(RunUntilSettled());
  engine.Advance(2.0 + 0.3 + kMargin);  // the loss banners replace the outcome alerts
  // AlertsGot belongs to the player and not to a hand, so a banner is matched to its hand by its
  // parent object. Empty entries are skipped, and the count of one catches a missing banner as
  // well as a doubled one.
  for (int hand = 0; hand < 2; ++hand) {
    SCOPED_TRACE(::testing::Message() << "hand " << hand);
    int banners = 0;
    for (const engine::Weak<StatusAlert>& alert : Player().AlertsGot) {
      if (alert && alert->GetGameObject().Parent() == &PlayerHand(hand).GetGameObject()) {
        ++banners;
        EXPECT_NE(alert->GetGameObject().Name().find("youLost"), std::string::npos)
            << alert->GetGameObject().Name();
        EXPECT_TRUE(alert->GetGameObject().ActiveInHierarchy());
      }
    }
    EXPECT_EQ(banners, 1);
  }
}

TEST_F(SplitHandsTest, EveryWayOfFinishingHandZeroMovesPlayToHandOne) {
  struct FinishCase {
    // A pointer to member instead of the button itself, because the table is reopened for each
    // case and the button has to be read from the current Controls().
    engine::Weak<BlackJackButton> UIController::*button;
    std::vector<CardFace> drawn;  // by the press, on 8 + 5
    int firstHandBet;
    int balanceChange;  // hand 1 holds 8 + 10 against the dealer's 17
    const char* what;
  };
  // Hand 1's 18 wins 100 in each case. Hand 0 loses 100 by standing on 13 or busting at 23, which
  // sums to 0; doubled to 18 it wins 200, which makes +300.
  const FinishCase cases[] = {
      {&UIController::StandButton, {}, 100, 0, "Stand on 13"},
      {&UIController::HitButton, {Rank(13)}, 100, 0, "a hit busts it"},
      {&UIController::Button2X, {Rank(5)}, 200, +300, "a double to 18"},
  };
  for (const FinishCase& c : cases) {
    SCOPED_TRACE(c.what);
    ReopenTableWith(kStartBalance);
    ASSERT_TRUE(DealPair(8, 8));
    ASSERT_TRUE(PressSplit(10, 5));
    WaitForTheHandSwitch();
    StackShoe(c.drawn);
    ASSERT_TRUE(Press(Controls().*c.button));
    EXPECT_EQ(Player().PlayerCurrentHandIndex, 1);
    EXPECT_EQ(Bet(0), c.firstHandBet);
    EXPECT_TRUE(Manager().ControlsOffered()) << "the turn goes on with hand 1";
    EXPECT_FALSE(ControlsReact()) << "a switch";
    WaitForTheHandSwitch();
    ASSERT_TRUE(ControlsReact());
    ASSERT_TRUE(Press(Controls().StandButton));
    EXPECT_EQ(VisibleActionButtons(), Names{});
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(Balance(), kStartBalance + c.balanceChange);
    EXPECT_TRUE(LastRoundBalances());
    EXPECT_TRUE(SettledOnce());
  }
}

TEST_F(SplitHandsTest, AHitThatBustsOrADoubleOnHandOneEndsTheTurn) {
  struct FinishCase {
    engine::Weak<BlackJackButton> UIController::*button;
    CardFace drawn;  // on 8 + 5
    int secondHandBet;
    int balanceChange;  // hand 0 holds 8 + 10 against the dealer's 17
    const char* what;
  };
  const FinishCase cases[] = {
      {&UIController::HitButton, Rank(13), 100, 0, "a hit busts it"},
      {&UIController::Button2X, Rank(5), 200, +300, "a double to 18"},
  };
  for (const FinishCase& c : cases) {
    SCOPED_TRACE(c.what);
    ReopenTableWith(kStartBalance);
    ASSERT_TRUE(DealPair(8, 8));
    // The cards are swapped against the test above: hand 1 holds 8 + 5 and hand 0 stands on 18.
    // Once hand 1 is finished no hand is left to switch to, so the buttons disappear instead of
    // pausing.
    ASSERT_TRUE(PressSplit(5, 10));
    WaitForTheHandSwitch();
    ASSERT_TRUE(Press(Controls().StandButton));
    WaitForTheHandSwitch();
    StackShoe({c.drawn});
    ASSERT_TRUE(Press(Controls().*c.button));
    EXPECT_EQ(Bet(1), c.secondHandBet);
    EXPECT_EQ(PlayerHand(1).CardsGot.size(), 3U);
    EXPECT_EQ(VisibleActionButtons(), Names{}) << "the turn is over";
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(Balance(), kStartBalance + c.balanceChange);
    EXPECT_TRUE(LastRoundBalances());
    EXPECT_TRUE(SettledOnce());
  }
}

// Whether Double shows carries over from hand to hand: it survives the split, a hit on hand 0
// hides it, and hand 1 does not bring it back with its two cards. The hands end on 8 + 2 + 4 = 14
// and 8 + 3 + 2 = 13.
TEST_F(SplitHandsTest, DoubleStaysAsOfferedAtTheStartOfTheTurnUntilAHitOnHandZero) {
  ASSERT_TRUE(DealPair(8, 8));
  ASSERT_TRUE(Shown(Controls().Button2X));
  ASSERT_TRUE(PressSplit(3, 2));
  WaitForTheHandSwitch();
  EXPECT_TRUE(Shown(Controls().Button2X)) << "hand 0 holds two cards";
  StackShoe({Rank(4)});
  ASSERT_TRUE(Press(Controls().HitButton));
  EXPECT_FALSE(Shown(Controls().Button2X)) << "a hit on hand 0 hides it";
  ASSERT_TRUE(Press(Controls().StandButton));
  WaitForTheHandSwitch();
  EXPECT_FALSE(Shown(Controls().Button2X)) << "nothing offers it again for hand 1";
  StackShoe({Rank(2)});
  ASSERT_TRUE(Press(Controls().HitButton));
  EXPECT_FALSE(Shown(Controls().Button2X)) << "nor a hit on hand 1";
  ASSERT_TRUE(Press(Controls().StandButton));
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(Balance(), kStartBalance - 200) << "14 and 13 lose to 17";
  EXPECT_TRUE(LastRoundBalances());
}

}  // namespace
}  // namespace table::testing

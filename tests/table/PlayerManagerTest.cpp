/*
 * Plays rounds at the table through the chip and control buttons and checks the bet, the balance,
 * the stored preferences, the buttons and the popups at each stage. A round stacks the shoe,
 * places chips, presses Deal, plays the hand and runs until it is settled; then the recorded round
 * must balance. Table-driven cases mostly reopen the table with a known balance, so that one case
 * does not inherit the coins of the one before. The welcome tests use a fixture of their own,
 * because they depend on whether the player has visited before.
 */
#include "PlayerActionsFixture.h"

#include "engine/GameObject.h"
#include "presentation/BasicPopup.h"

#include <fmt/format.h>

namespace table::testing {
namespace {

using core::ChipType;
using core::PlayerStatus;
using Names = std::vector<std::string>;

class PlayerManagerTest : public PlayerActionsFixture {
 protected:
  // Reads the saved preference and not the live object, so a test can tell that a change was also
  // written to storage.
  int Stored(const char* key) { return engine.Preferences().GetInt(key); }
  bool ChipsOpen() { return Manager().ChipsButtonCtrl->ChipsIsOpen; }
};

// The dealer stands on 17 at once; the player's cards decide the round.
constexpr int kDealerUp = 10;
constexpr int kDealerHole = 7;

// The limit is inclusive: a bet may equal the maximum, and the next chip is refused whatever its
// size. A refusal must leave the bet, the balance and the chips on the hand as they were.
TEST_F(PlayerManagerTest, AChipReachingTheTableMaximumIsTakenAndAnyChipBeyondItIsRefused) {
  constexpr int kMaximum = 1000;
  struct LimitCase {
    std::vector<ChipType> reaching;  // sums to the maximum
    ChipType beyond;
  };
  // The second case reaches 1000 in small steps: 500 + 4 x 100 + 50 + 5 x 10. It would fail if the
  // limit were compared with a count of chips or with the last chip alone.
  const LimitCase cases[] = {
      {{ChipType::OneThousand}, ChipType::Ten},
      {{ChipType::FiveHundred, ChipType::Hundred, ChipType::Hundred, ChipType::Hundred,
        ChipType::Hundred, ChipType::Fifty, ChipType::Ten, ChipType::Ten, ChipType::Ten,
        ChipType::Ten, ChipType::Ten},
       ChipType::Fifty},
      {{ChipType::FiveHundred, ChipType::FiveHundred}, ChipType::OneThousand},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(
        fmt::format("{} chips, then one of {}", c.reaching.size(), static_cast<int>(c.beyond)));
    ReopenTableWith(kStartBalance);
    SetTableLimits(100, kMaximum);
    ASSERT_TRUE(PressChips(c.reaching));
    EXPECT_EQ(Bet(), kMaximum);
    EXPECT_EQ(Player().PlayerBetAmount, kMaximum);
    EXPECT_EQ(Balance(), kStartBalance - kMaximum);
    EXPECT_EQ(AlertText(), "") << "reaching the maximum exactly is allowed";
    // Counted before the refused press, since the number of chips differs from case to case.
    const std::size_t chipsOnTheHand = PlayerHand().ChipsCreated.size();

    ASSERT_TRUE(PressChip(c.beyond)) << "the button takes the press; the controller refuses";
    EXPECT_EQ(AlertText(), "Bet limit reached!");
    EXPECT_EQ(Bet(), kMaximum);
    EXPECT_EQ(Balance(), kStartBalance - kMaximum);
    EXPECT_EQ(PlayerHand().ChipsCreated.size(), chipsOnTheHand) << "no chip is placed";
  }
}

// Two ways lead to the same refund: Deal with a bet under the minimum, and Clear. Each case then
// places a good bet and plays it to the end, to show that the table is not stuck after the refund.
TEST_F(PlayerManagerTest, ABetTakenBackReturnsToTheBalanceAndTheButtonsWaitForTheNextChip) {
  struct TakeBackCase {
    engine::Weak<BlackJackButton> UIController::*button;
    const char* alert;
    int playsCounted;
    bool coversChips;  // the blocking image, shown by every Deal press
    const char* what;
  };
  // With a minimum of 101, one chip of 100 is one coin short. That Deal press still counts as a
  // play and covers the chips, although nothing is dealt; Clear does neither.
  const TakeBackCase cases[] = {
      {&UIController::DealButton, "Your Bet amount is too low", 1, true, "Deal one coin below 101"},
      {&UIController::ClearButton, "", 0, false, "Clear"},
  };
  for (const TakeBackCase& c : cases) {
    SCOPED_TRACE(c.what);
    ReopenTableWith(kStartBalance);
    // Starts the count at zero so that playsCounted can be compared directly in each case.
    engine.Preferences().SetInt("PlayCount", 0);
    SetTableLimits(101, 10000);
    ASSERT_TRUE(PressChips({ChipType::Hundred}));
    ASSERT_EQ(VisibleActionButtons(), (Names{"DealButton", "ClearButton"}));

    ASSERT_TRUE(Press(Controls().*c.button));
    EXPECT_EQ(AlertText(), c.alert);
    EXPECT_EQ(Stored("PlayCount"), c.playsCounted);
    EXPECT_EQ(Controls().blockCoinImg->ActiveSelf(), c.coversChips);
    EXPECT_EQ(Bet(), 0);
    EXPECT_EQ(Player().PlayerBetAmount, 0);
    EXPECT_EQ(Balance(), kStartBalance) << "the bet goes back to the balance";
    // The balance is held in several places: the score controller, the static GameData and the
    // stored CoinsCount. A refund has to reach each of them, or a later reader sees the lower
    // amount.
    EXPECT_EQ(core::GameData::PlayerBalence, kStartBalance);
    EXPECT_EQ(Stored("CoinsCount"), kStartBalance);
    EXPECT_EQ(VisibleActionButtons(), Names{});
    EXPECT_FALSE(ChipButtonOf(ChipType::Hundred).CanBePressed())
        << "the chip buttons rest while the chips travel back";

    // Waits as long as a real deal needs to reach the player's turn, so a deal wrongly started by
    // the press would show up as cards here.
    engine.Advance(kDealToTurn + kMargin);
    EXPECT_TRUE(PlayerHand().CardsGot.empty()) << "nothing is dealt";
    EXPECT_TRUE(DealerHand().CardsGot.empty());
    EXPECT_TRUE(ChipsOpen()) << "betting stays open";
    EXPECT_EQ(VisibleActionButtons(), Names{}) << "the buttons wait for the next chip";

    ASSERT_TRUE(PressChips({ChipType::Hundred, ChipType::Ten}));
    EXPECT_EQ(VisibleActionButtons(), (Names{"DealButton", "ClearButton"}));
    // Cards are drawn in the order player, dealer, player, dealer. Here the player gets 10 and 9,
    // the dealer 10 and 7.
    StackShoe({Rank(10), Rank(kDealerUp), Rank(9), Rank(kDealerHole)});
    ASSERT_TRUE(Press(Controls().DealButton));
    EXPECT_EQ(Stored("PlayCount"), c.playsCounted + 1);
    engine.Advance(kDealToTurn + kMargin);
    ASSERT_TRUE(Manager().ControlsOffered()) << "110 covers the minimum of 101";
    ASSERT_TRUE(Press(Controls().StandButton));
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(Balance(), kStartBalance + 110) << "19 beats 17";
    EXPECT_TRUE(LastRoundBalances());
  }
}

// A rebet is laid out in chips and the smallest chip used for it is 50, so a last bet of 170 comes
// back as 100 + 50 and the remaining 20 stay in the balance.
TEST_F(PlayerManagerTest, RebetPlacesTheLastBetWithoutThePartBelowFifty) {
  ASSERT_TRUE(BetAndPressDeal({ChipType::Hundred, ChipType::Fifty, ChipType::Ten, ChipType::Ten},
                              {Rank(10), Rank(kDealerUp), Rank(10), Rank(kDealerHole)}));
  ASSERT_TRUE(Press(Controls().StandButton));
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_TRUE(LastRoundBalances());
  // The stake of 170 left the balance when the chips were placed. The win returns it and adds
  // another 170, so the net change is +170.
  const int balance = kStartBalance + 170;  // 20 beats 17
  ASSERT_EQ(Balance(), balance);
  // Rebet appears when betting reopens, which is the reset delay plus the reopening delay after
  // settlement.
  engine.Advance(kSettlementToReset + kResetToBetting + kMargin);
  ASSERT_TRUE(Shown(Controls().RebetButton));

  const int playCount = Stored("PlayCount");
  // The shoe is stacked before the press because Rebet starts the deal itself; no Deal press
  // follows.
  StackShoe({Rank(10), Rank(kDealerUp), Rank(9), Rank(kDealerHole)});
  ASSERT_TRUE(Press(Controls().RebetButton));
  EXPECT_EQ(Bet(), 150) << "the 20 below 50 is not placed";
  EXPECT_EQ(Player().PlayerBetAmount, 150);
  EXPECT_EQ(Balance(), balance - 150);
  EXPECT_EQ(PlayerHand().ChipsCreated.size(), 2U) << "one 100 and one 50 chip";
  EXPECT_EQ(Stored("PlayCount"), playCount + 1);
  EXPECT_EQ(VisibleActionButtons(), Names{});
  EXPECT_FALSE(ChipsOpen());

  engine.Advance(kDealToTurn + kMargin);
  ASSERT_TRUE(Manager().ControlsOffered()) << "Rebet deals by itself";
  EXPECT_EQ(VisibleActionButtons(), (Names{"Button2X", "HitButton", "StandButton"}));
  ASSERT_TRUE(Press(Controls().StandButton));
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(Balance(), balance + 150) << "19 beats 17";
  EXPECT_TRUE(LastRoundBalances());
}

// Two different conditions meet here. The button is shown because the last bet of 50 is below the
// balance of 90, but the press does nothing because the balance is under 100, even though 90 would
// cover the 50.
TEST_F(PlayerManagerTest, RebetWithABalanceBelowOneHundredIsIgnored) {
  ReopenTableWith(140);
  SetTableLimits(50, 10000);
  ASSERT_TRUE(
      BetAndPressDeal({ChipType::Fifty}, {Rank(10), Rank(kDealerUp), Rank(6), Rank(kDealerHole)}));
  ASSERT_TRUE(Press(Controls().StandButton));
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_TRUE(LastRoundBalances());
  ASSERT_EQ(Balance(), 90) << "16 loses to 17";
  engine.Advance(kSettlementToReset + kResetToBetting + kMargin);
  ASSERT_TRUE(Shown(Controls().RebetButton)) << "50 is below 90";

  ASSERT_TRUE(Press(Controls().RebetButton));
  EXPECT_EQ(Bet(), 0);
  EXPECT_EQ(Balance(), 90);
  EXPECT_TRUE(ChipsOpen()) << "betting stays open";
  engine.Advance(kDealToTurn + kMargin);
  EXPECT_TRUE(PlayerHand().CardsGot.empty()) << "nothing is dealt";
  // The ignored press must not block the table: a chip placed by hand still brings up Deal and
  // Clear.
  ASSERT_TRUE(PressChips({ChipType::Fifty}));
  EXPECT_EQ(VisibleActionButtons(), (Names{"DealButton", "ClearButton"}));
}

TEST_F(PlayerManagerTest, AChipPressedDuringARoundIsRefused) {
  ReopenTableWith(kStartBalance);
  ASSERT_TRUE(BetAndPressDeal({ChipType::Hundred},
                              {Rank(10), Rank(kDealerUp), Rank(6), Rank(kDealerHole)}));
  // The result of the press is not checked. What counts is that the bet and the balance stay as
  // they were, whether the button or the controller refuses.
  ChipButtonOf(ChipType::Hundred).Press();
  EXPECT_EQ(Bet(), 100);
  EXPECT_EQ(Balance(), kStartBalance - 100);
  EXPECT_FALSE(Shown(Controls().DealButton)) << "no second deal can start";
}

TEST_F(PlayerManagerTest, HitAndStandPlayTheHandThroughTheControls) {
  struct PlayCase {
    int hitCard;        // on 10 + 6
    bool standsAfter;   // the hit left the hand open
    int balanceChange;  // against the dealer's 17
    const char* what;
  };
  // Face cards count ten: 10 + 6 + 4 makes 20 and leaves the hand open, while rank 13 makes 26 and
  // busts it.
  const PlayCase cases[] = {
      {4, true, +100, "20 stands and wins"},
      {13, false, -100, "26 busts: settled at once, the dealer draws nothing"},
  };
  for (const PlayCase& c : cases) {
    SCOPED_TRACE(c.what);
    ReopenTableWith(kStartBalance);
    ASSERT_TRUE(BetAndPressDeal({ChipType::Hundred},
                                {Rank(10), Rank(kDealerUp), Rank(6), Rank(kDealerHole)}));
    // Stacked after the deal, so that this card is the next one drawn by Hit.
    StackShoe({Rank(c.hitCard)});
    ASSERT_TRUE(Press(Controls().HitButton));
    EXPECT_EQ(Manager().ControlsOffered(), c.standsAfter);
    if (c.standsAfter) {
      ASSERT_TRUE(Press(Controls().StandButton));
    } else {
      EXPECT_EQ(PlayerHand().HandStatus, PlayerStatus::Wasted);
      // A bust takes nothing more. The stake left the balance when the chip was placed, so the
      // balance is already at its final value before the settlement.
      EXPECT_EQ(Balance(), kStartBalance - 100);
    }
    EXPECT_EQ(VisibleActionButtons(), Names{}) << "the turn is over";
    ASSERT_TRUE(RunUntilSettled());
    // In the first case the dealer stands on 17, in the second the hand is already lost; either
    // way the dealer keeps the two dealt cards.
    EXPECT_EQ(DealerHand().CardsGot.size(), 2U);
    EXPECT_EQ(Balance(), kStartBalance + c.balanceChange);
    EXPECT_TRUE(LastRoundBalances());
    EXPECT_TRUE(SettledOnce());
  }
}

// The added bet is made of chips from 50 up, as for Rebet: doubling 170 adds 150 and gives 320,
// not 340. The hand is 5 + 6 + 9 = 20, so the win pays 320 on top of the returned stake.
TEST_F(PlayerManagerTest, DoubleAddsTheBetInChipsOfFiftyAndMoreAndTakesOneCard) {
  ASSERT_TRUE(BetAndPressDeal({ChipType::Hundred, ChipType::Fifty, ChipType::Ten, ChipType::Ten},
                              {Rank(5), Rank(kDealerUp), Rank(6), Rank(kDealerHole)}));
  ASSERT_TRUE(Shown(Controls().Button2X));
  // The doubled card is drawn inside the press, so it has to be on top of the shoe before it.
  StackShoe({Rank(9)});
  ASSERT_TRUE(Press(Controls().Button2X));
  EXPECT_EQ(Bet(), 170 + 150);
  EXPECT_EQ(Balance(), kStartBalance - 320);
  EXPECT_EQ(PlayerHand().CardsGot.size(), 3U);
  EXPECT_EQ(VisibleActionButtons(), Names{}) << "the doubled card ends the turn";
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(Balance(), kStartBalance + 320) << "20 beats 17";
  EXPECT_TRUE(LastRoundBalances());
  EXPECT_TRUE(SettledOnce());
}

// Whether Double is offered depends on the balance left after the bet. From 150 a bet of 100
// leaves 50, which cannot cover a second 100.
TEST_F(PlayerManagerTest, DoubleIsOfferedWhileTheHandHoldsTwoCardsAndTheBalanceCoversTheBet) {
  struct DoubleCase {
    int balance;
    bool offered;
  };
  for (const DoubleCase& c : {DoubleCase{kStartBalance, true}, DoubleCase{150, false}}) {
    SCOPED_TRACE(fmt::format("a bet of 100 from a balance of {}", c.balance));
    ReopenTableWith(c.balance);
    ASSERT_TRUE(BetAndPressDeal({ChipType::Hundred},
                                {Rank(5), Rank(kDealerUp), Rank(4), Rank(kDealerHole)}));
    ASSERT_TRUE(Manager().ControlsOffered());
    EXPECT_EQ(Shown(Controls().Button2X), c.offered);
    StackShoe({Rank(2)});
    ASSERT_TRUE(Press(Controls().HitButton));
    ASSERT_EQ(PlayerHand().CardsGot.size(), 3U);
    EXPECT_FALSE(Shown(Controls().Button2X)) << "never for a third card";
    // Press reports false for a button that is not shown, so the hidden button cannot be used by a
    // press either.
    EXPECT_FALSE(Press(Controls().Button2X));
    ASSERT_TRUE(Press(Controls().StandButton));
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(Balance(), c.balance - 100) << "11 loses to 17";
    EXPECT_TRUE(LastRoundBalances());
  }
}

// Insurance is half the bet, again in chips of 50 and more: half of 150 is 75, of which 50 is
// placed, so Bet goes from 150 to 200. The four cases cross both answers with a dealer who has
// blackjack and one who has not.
TEST_F(PlayerManagerTest, InsuranceOnABetOf150InsuresFiftyInChips) {
  struct InsuranceCase {
    const char* answer;
    int holeCard;  // under the dealer's ace
    int betAfter;
    std::size_t insuredChips;
  };
  const InsuranceCase cases[] = {
      {"YesButton", 7, 200, 1},
      {"NoButton", 7, 150, 0},
      {"YesButton", 13, 200, 1},
      {"NoButton", 13, 150, 0},
  };
  for (const InsuranceCase& c : cases) {
    SCOPED_TRACE(fmt::format("{} with the hole card {}", c.answer, c.holeCard));
    ReopenTableWith(kStartBalance);
    // The dealer's first card is an ace, which brings the question. The player holds 20, not a
    // blackjack, so the question is asked.
    ASSERT_TRUE(BetAndPressDeal({ChipType::Hundred, ChipType::Fifty},
                                {Rank(10), Rank(1), Rank(10), Rank(c.holeCard)}));
    // The controls are held back until the question is answered. Pressing Stand before the answer
    // would not work.
    ASSERT_TRUE(InsuranceAsked());
    EXPECT_FALSE(Manager().ControlsOffered());
    ASSERT_TRUE(Answer(InsurancePopup(), c.answer));
    EXPECT_FALSE(InsuranceAsked());
    EXPECT_EQ(Bet(), c.betAfter) << "half of 150 is 75; the 25 below 50 is not placed";
    EXPECT_EQ(Balance(), kStartBalance - c.betAfter);
    EXPECT_EQ(PlayerHand().InsuredChips.size(), c.insuredChips);
    // Ace and rank 13 make 21 in two cards; ace and 7 make 18, and the round goes on.
    const bool dealerHasBlackJack = c.holeCard == 13;
    EXPECT_EQ(Manager().ControlsOffered(), !dealerHasBlackJack)
        << "the dealer's blackjack ends the turn with the answer";

    // Against a dealer's blackjack the controls are not offered after the answer, so there is no
    // Stand to press and the round settles by itself.
    if (!dealerHasBlackJack) {
      ASSERT_TRUE(Press(Controls().StandButton));
    }
    ASSERT_TRUE(RunUntilSettled());
    // The round record keeps the insurance apart from the bet: 50 when it was taken, 0 when it was
    // refused.
    EXPECT_EQ(LastRound()["players"][0]["insurance"], c.betAfter - 150);
    EXPECT_TRUE(LastRoundBalances());
    EXPECT_TRUE(SettledOnce());
    // The flag is static and outlives a table, so without the reset the next round would start as
    // if insured.
    EXPECT_FALSE(UIController::isInsuranceTaken) << "the reset forgets the insurance";
  }
}

// The player's ace and rank 13 end the turn without a question or controls. The hole card gives
// the dealer 20 with the 9 and a blackjack with the 13, and both must be settled exactly once.
TEST_F(PlayerManagerTest, ABlackjackAgainstTheDealersAceIsNotAskedAboutInsurance) {
  for (int holeCard : {9, 13}) {
    SCOPED_TRACE(fmt::format("the dealer's hole card is {}", holeCard));
    ReopenTableWith(kStartBalance);
    ASSERT_TRUE(BetAndPressDeal({ChipType::Hundred}, {Rank(1), Rank(1), Rank(13), Rank(holeCard)}));
    EXPECT_FALSE(InsuranceAsked());
    EXPECT_FALSE(Manager().InsuranceQuestion().has_value());
    EXPECT_FALSE(Manager().ControlsOffered());
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_TRUE(LastRoundBalances());
    const nlohmann::json round = LastRound();
    EXPECT_EQ(round["dealer"]["cards"].size(), 2U) << "the dealer draws nothing";
    EXPECT_EQ(round["players"][0]["hands"][0]["settlements"].size(), 1U) << "paid once";
    EXPECT_TRUE(SettledOnce()) << "the dealer's turn runs once";
  }
}

// Follows the clock from Stand through settlement and reset to the reopening, looking just before
// and just after each change. The chips are uncovered at the reset, but betting, Rebet and the low
// balance popup wait for the reopening.
TEST_F(PlayerManagerTest, BettingReopensOneSecondAfterTheTableIsCleared) {
  struct ReopenCase {
    int balance;
    std::vector<ChipType> chips;
    int secondCard;  // on a 10, against the dealer's 17
    bool rebetOffered;
    bool lowBalance;
    const char* what;
  };
  // Rebet needs a last bet strictly below the balance. In the second case 400 - 200 leaves 200,
  // equal to the bet, so it is not offered; the low balance popup stays closed there and opens in
  // the third case, where nothing is left.
  const ReopenCase cases[] = {
      {kStartBalance, {ChipType::Hundred}, 10, true, false, "won: 100 is below 100100"},
      {400, {ChipType::Hundred, ChipType::Hundred}, 6, false, false, "lost: 200 is not below 200"},
      {200, {ChipType::Hundred, ChipType::Hundred}, 6, false, true, "lost everything"},
  };
  for (const ReopenCase& c : cases) {
    SCOPED_TRACE(c.what);
    ReopenTableWith(c.balance);
    ASSERT_TRUE(BetAndPressDeal(
        c.chips, {Rank(10), Rank(kDealerUp), Rank(c.secondCard), Rank(kDealerHole)}));
    EXPECT_TRUE(Controls().blockCoinImg->ActiveSelf()) << "the chips are covered from Deal on";
    // Taken before the press, because the delays to settlement and reset are counted from the end
    // of the player's turn.
    const double stand = Now();
    ASSERT_TRUE(Press(Controls().StandButton));
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_TRUE(LastRoundBalances());
    const double reset = stand + kTurnToSettlement + kSettlementToReset;
    presentation::BasicPopup& lowBalancePopup = *Controls().LowAmountPopup.Get();

    AdvanceTo(reset + kMargin);
    ASSERT_TRUE(PlayerHand().CardsGot.empty()) << "the table is cleared";
    EXPECT_FALSE(Controls().blockCoinImg->ActiveSelf());
    // One margin before the reopening nothing may have changed yet; the same three states are read
    // again one margin after it.
    AdvanceTo(reset + kResetToBetting - kMargin);
    EXPECT_FALSE(ChipsOpen());
    EXPECT_FALSE(Shown(Controls().RebetButton));
    EXPECT_FALSE(lowBalancePopup.IsOpen());

    AdvanceTo(reset + kResetToBetting + kMargin);
    EXPECT_TRUE(ChipsOpen());
    EXPECT_EQ(Shown(Controls().RebetButton), c.rebetOffered);
    EXPECT_EQ(lowBalancePopup.IsOpen(), c.lowBalance);
    EXPECT_EQ(ChipButtonOf(ChipType::Hundred).CanBePressed(), Balance() >= 100);
    EXPECT_FALSE(Shown(Controls().DealButton)) << "Deal waits for the first chip";
  }
}

// Types 0 and 7 grant nothing but are still announced, with 0 coins. The alert, the score
// controller, the player, GameData and the stored count must agree after each grant.
TEST_F(PlayerManagerTest, FreeCoinsAreGrantedByTypeAndAnnounced) {
  struct FreeCase {
    int freeType;
    int coins;
  };
  const FreeCase cases[] = {{1, 5000}, {2, 1000},  {3, 1000}, {4, 5000},
                            {5, 5000}, {6, 10000}, {7, 0},    {0, 0}};
  for (const FreeCase& c : cases) {
    SCOPED_TRACE(fmt::format("type {}", c.freeType));
    // The cases share one table and their coins add up, so each is measured against the balance
    // just before it.
    const int before = Balance();
    Manager().GetChips(c.freeType);
    EXPECT_EQ(AlertText(), fmt::format("You have got {} coins", c.coins));
    EXPECT_EQ(Balance(), before + c.coins);
    EXPECT_EQ(Player().COINBalence, Balance());
    EXPECT_EQ(core::GameData::PlayerBalence, Balance());
    EXPECT_EQ(Stored("CoinsCount"), Balance());
  }
}

// Starts at 50 coins, too few for a 100 chip, so that the grant visibly changes which chips can be
// pressed: with 10050 even the 10000 chip is covered.
TEST_F(PlayerManagerTest, TheSeasonalBonusGrantsTenThousandAndIsRemembered) {
  ReopenTableWith(50);
  engine::GameObject& seasonal = engine.CreateObject("XmasAnimation");
  Manager().xmasAnimObj = seasonal;
  ASSERT_FALSE(ChipButtonOf(ChipType::Hundred).CanBePressed());

  Manager().XmasBonusReceived();
  EXPECT_EQ(Stored("Xmas2020"), 1);
  EXPECT_FALSE(seasonal.ActiveSelf());
  EXPECT_EQ(AlertText(), "You have got 10000 coins");
  EXPECT_EQ(Balance(), 10050);
  EXPECT_EQ(Stored("CoinsCount"), 10050);
  EXPECT_TRUE(ChipButtonOf(ChipType::TenThousand).CanBePressed()) << "the chips follow";
}

// The table opened by the fixture is the first visit of this player ever.
class PlayerManagerWelcomeTest : public TableControlsFixture {
 protected:
  // The tests look shortly before and after this moment, so it has to match the delay used by the
  // table.
  static constexpr double kWelcomeDelay = 1.0;  // seconds after the table starts
  std::string AlertText() { return Manager().ALert->ShownText(); }
};

// Compared character by character, so the two spaces after the number belong to the expected text.
constexpr const char* kWelcome = "You have got 100000  as welcome bonus";

TEST_F(PlayerManagerWelcomeTest, TheWelcomeMessageIsShownOnTheFirstVisitOnly) {
  EXPECT_EQ(AlertText(), kWelcome);
  EXPECT_EQ(engine.Preferences().GetInt("UserPlayed"), 1);
  EXPECT_EQ(Player().ScoreCtrl->GetBalence(), 100000) << "the message adds no coins";
  // The stored UserPlayed mark is kept when the table is reopened. The wait goes half a second
  // past the delay, so a repeated message would have appeared by then.
  for (int visit = 2; visit <= 3; ++visit) {
    SCOPED_TRACE(fmt::format("visit {}", visit));
    ReopenTable();
    engine.Advance(kWelcomeDelay + 0.5);
    EXPECT_EQ(AlertText(), "");
  }
}

TEST_F(PlayerManagerWelcomeTest, TheWelcomeMessageAndPopupComeOneSecondAfterTheTableOpens) {
  // The fixture's own opening has already set the mark. It must be deleted before the table is
  // reopened, or no welcome follows.
  engine.Preferences().DeleteKey("UserPlayed");  // as on a fresh install
  ReopenTable();
  // The table scene's own popup: a test that brings one would hide a scene without it.
  ASSERT_TRUE(Manager().welcomeBonusPopup);
  engine::GameObject& popup = *Manager().welcomeBonusPopup.Get();
  // The two advances end 0.01 s before and 0.01 s after the delay, so the message can be neither
  // early nor late by more than that.
  engine.Advance(kWelcomeDelay - 0.01);
  EXPECT_EQ(AlertText(), "");
  EXPECT_FALSE(popup.ActiveSelf());
  engine.Advance(0.02);
  EXPECT_EQ(AlertText(), kWelcome);
  EXPECT_TRUE(popup.ActiveSelf());
  EXPECT_EQ(engine.Preferences().GetInt("UserPlayed"), 1);
  engine::GameObject* ok = popup.FindChild("OkButton");
  ASSERT_NE(ok, nullptr);
  ASSERT_TRUE(ok->GetComponent<engine::Button>()->Press());
  EXPECT_FALSE(popup.ActiveSelf()) << "OK puts the note away";
}

}  // namespace
}  // namespace table::testing

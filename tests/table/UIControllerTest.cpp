/*
 * Drives the table's controls through real button and key presses, and checks which buttons,
 * popups and scenes result. Rounds that need known cards stack the shoe before betting, then
 * advance the engine clock until the deal has got far enough. Popups react at once to an answer,
 * while key presses and scene changes take effect with the next frame, so the tests step a frame
 * between such an action and its check.
 */
#include "TableControlsFixture.h"

#include "core/SceneNames.h"
#include "engine/Input.h"
#include "engine/Text.h"
#include "presentation/BasicPopup.h"
#include "table/Popup.h"

#include <fmt/format.h>

namespace table::testing {
namespace {

using Names = std::vector<std::string>;

class UIControllerTest : public TableControlsFixture {
 protected:
  // The press is only queued on the input; the frame that follows lets the controls see it.
  void PressBackKey() {
    engine.GetInput().PressBack();
    NextFrame();
  }

  presentation::BasicPopup& Quit() { return *Controls().QuitPopup.Get(); }
  Popup& Insurance() { return *Controls().InsurencePopup.Get(); }
  bool BlockShown() { return Controls().blockCoinImg->ActiveSelf(); }
};

TEST_F(UIControllerTest, AfterDealShowingTheWholeRowLeavesOutDealClearAndRebet) {
  // Both bets expect the same result, which ties the hiding of the row to the press itself and not
  // to the bet being accepted.
  struct DealCase {
    int bet;
    const char* what;
  };
  const DealCase cases[] = {{0, "a bet below the minimum is refused"}, {100, "a valid bet"}};
  for (const DealCase& c : cases) {
    SCOPED_TRACE(c.what);
    ReopenTable();
    Controls().AllButtonsObjectStatusIs(true);
    ASSERT_EQ(VisibleActionButtons().size(), 7U);
    ASSERT_FALSE(BlockShown());
    Player().PlayerBetAmount = Player().ScoreCtrl->GetCoinsBetValue(c.bet, 2, 0, true);

    EXPECT_TRUE(Controls().DealButton->button->Press());
    EXPECT_EQ(VisibleActionButtons(), Names{});
    EXPECT_TRUE(BlockShown());

    // The same call showed seven buttons before the press. Now Deal, Clear and Rebet stay out,
    // which leaves four, until ResetState lifts that.
    Controls().AllButtonsObjectStatusIs(true);  // the player's turn
    EXPECT_EQ(VisibleActionButtons(),
              (Names{"Button2X", "HitButton", "SplitButton", "StandButton"}));
    Controls().ResetState();
    EXPECT_EQ(VisibleActionButtons().size(), 7U) << "the table reset enables them again";
  }
}

TEST_F(UIControllerTest, EveryDealPressCountsAsAPlayEvenWhenTheBetIsRefused) {
  // Starting from 41 instead of nothing shows that a press adds to the stored count: the three
  // presses must give 42, 43 and 44.
  engine.Preferences().SetInt("PlayCount", 41);
  BlackJackButton& deal = *Controls().DealButton.Get();
  for (int press = 1; press <= 3; ++press) {
    SCOPED_TRACE(fmt::format("press {}", press));
    // A press takes Deal out of play, so it has to be both enabled and shown again or the next
    // Press would return false.
    deal.ButtonActiveStateIs(true);  // a chip press offers Deal again
    deal.SetObjectStatusTo(true);
    ASSERT_TRUE(deal.button->Press());
    EXPECT_EQ(engine.Preferences().GetInt("PlayCount"), 41 + press);
  }
}

TEST_F(UIControllerTest, TheBackKeyOpensTheQuitQuestionOnlyWhileItIsClosed) {
  NextFrame();
  ASSERT_FALSE(Quit().IsOpen());
  PressBackKey();
  ASSERT_TRUE(Quit().IsOpen());

  Controls().TriggerInsurence(false);  // another popup comes in front of it
  // A higher sibling index is further in front. Had the second key press reopened the quit
  // question, it would have moved to the front and its index would no longer be the smaller one.
  const std::size_t insuranceIndex = Insurance().GetGameObject().SiblingIndex();
  PressBackKey();
  EXPECT_TRUE(Quit().IsOpen());
  EXPECT_LT(Quit().GetGameObject().SiblingIndex(), insuranceIndex)
      << "an open quit question is left as it is";

  ASSERT_TRUE(Answer(Quit(), "NoButton"));
  EXPECT_FALSE(Quit().IsOpen());
  // A frame without a key press, to show that the earlier press is not still held and acted on
  // again.
  NextFrame();
  EXPECT_FALSE(Quit().IsOpen()) << "only a press of the key opens it";
  PressBackKey();
  EXPECT_TRUE(Quit().IsOpen());
}

TEST_F(UIControllerTest, TheQuitQuestionsYesRunsTheInstalledQuitAction) {
  int quits = 0;
  UIController::SetQuitAction([&] { ++quits; });
  PressBackKey();
  ASSERT_TRUE(Answer(Quit(), "YesButton"));
  EXPECT_EQ(quits, 1);
}

TEST_F(UIControllerTest, LeavingMidRoundAsksFirstAndNamesTheStake) {
  // Gives the lobby button a scene to load; without it the scene change could not be observed.
  engine.RegisterScene("LevelScene", [](engine::Engine& e) { e.CreateObject("StandInLobby"); });
  // Cards go out alternately, player first: the player gets 9 and 7, the dealer 10 and 6. With no
  // blackjack on either side the round stays open and the 300 stay at stake.
  StackShoe({Rank(9), Rank(10), Rank(7), Rank(6)});  // 16 against a dealer's 10: no result yet
  BetAndDeal(300);
  engine.Advance(3.0);
  ASSERT_EQ(Controls().StakeInPlay(), 300);
  presentation::BasicPopup& leave = *Controls().LeavePopup.Get();

  ASSERT_TRUE(engine.Find("LobbyButton")->GetComponent<engine::Button>()->Press());
  NextFrame();
  ASSERT_TRUE(leave.IsOpen());
  EXPECT_EQ(engine.ActiveSceneName(), core::SceneNames::kBlackJackSinglePlayer);
  EXPECT_EQ(Controls().LeaveWarning->GetText(),
            "The 300 coins you have on the table will be lost.");
  ASSERT_TRUE(Answer(leave, "NoButton"));
  NextFrame();
  EXPECT_FALSE(leave.IsOpen());
  EXPECT_EQ(engine.ActiveSceneName(), core::SceneNames::kBlackJackSinglePlayer);

  ASSERT_TRUE(engine.Find("LobbyButton")->GetComponent<engine::Button>()->Press());
  ASSERT_TRUE(Answer(leave, "YesButton"));
  NextFrame();
  EXPECT_EQ(engine.ActiveSceneName(), "LevelScene");
}

TEST_F(UIControllerTest, LeavingBeforeTheDealTakesTheChipsBackWithoutAQuestion) {
  engine.RegisterScene("LevelScene", [](engine::Engine& e) { e.CreateObject("StandInLobby"); });
  // Read before the chip is placed, so the final comparison shows that the whole 100 came back.
  const int before = Player().ScoreCtrl->GetBalence();
  Manager().GetClickedChipType(core::ChipType::Hundred, false);
  ASSERT_EQ(Player().ScoreCtrl->GetBetAmount(0), 100);
  EXPECT_EQ(Controls().StakeInPlay(), 0) << "nothing is dealt yet";

  ASSERT_TRUE(engine.Find("LobbyButton")->GetComponent<engine::Button>()->Press());
  // Checked ahead of the next frame, while the table is still the active scene, so the refund has
  // to be stored by the press itself.
  EXPECT_FALSE(Controls().LeavePopup->IsOpen());
  EXPECT_EQ(engine.Preferences().GetInt("CoinsCount"), before);
  NextFrame();
  EXPECT_EQ(engine.ActiveSceneName(), "LevelScene");
}

TEST_F(UIControllerTest, InsuranceYesIsTakenAndHandsOnTheDealersBlackjackFlagOnce) {
  struct InsuranceCase {
    int holeRank;
    bool dealerHasBlackJack;
  };
  // The dealer shows an ace. A king (13) underneath makes 21 and a blackjack, while a 5 makes only
  // 16, so the two cases cover both values of the flag.
  for (const InsuranceCase& c : {InsuranceCase{13, true}, InsuranceCase{5, false}}) {
    SCOPED_TRACE(fmt::format("hole card {}", c.holeRank));
    ReopenTable();
    // The flag is static and outlives the reopened table; left set by the first case, it would let
    // the second pass without the answer doing anything.
    UIController::isInsuranceTaken = false;
    StackShoe({Rank(10), Rank(1), Rank(8), Rank(c.holeRank)});
    BetAndDeal(100);
    engine.Advance(2.51);
    // An empty question equals neither true nor false, so this also guards the dereference that
    // follows.
    ASSERT_EQ(Manager().InsuranceQuestion(), c.dealerHasBlackJack);
    Controls().TriggerInsurence(*Manager().InsuranceQuestion());
    ASSERT_TRUE(Insurance().GetGameObject().ActiveSelf());
    ASSERT_EQ(Insurance().IsItTrue, c.dealerHasBlackJack);

    ASSERT_TRUE(Answer(Insurance(), "YesButton"));
    EXPECT_TRUE(UIController::isInsuranceTaken);
    EXPECT_FALSE(Insurance().IsItTrue) << "the flag lives only until the answer";
    EXPECT_FALSE(Insurance().GetGameObject().ActiveSelf());
    // With the dealer's blackjack the answer ends the turn; otherwise play goes on.
    EXPECT_EQ(Manager().ControlsOffered(), !c.dealerHasBlackJack);
    engine.Advance(2.01);
    // CardFlipped is true while the card lies face down, so a dealer's blackjack, which ends the
    // turn, expects false here.
    EXPECT_EQ(DealerHand().CardsGot[1]->CardFlipped, !c.dealerHasBlackJack)
        << "the dealer turns the hole card only once the turn is over";
  }
}

TEST_F(UIControllerTest, TheLowBalancePopupOpensHalfASecondAfterStartAndWhenTheVideoOfferCloses) {
  struct BalanceCase {
    int balance;
    bool opens;
  };
  const int minimum = core::GameData::SelectedLevelData.MinimumBetAmount;
  // One coin short and exactly the minimum: the popup is for balances strictly below it.
  for (const BalanceCase& c : {BalanceCase{minimum - 1, true}, BalanceCase{minimum, false}}) {
    SCOPED_TRACE(fmt::format("balance {} at a minimum of {}", c.balance, minimum));
    // Must be set before the table reopens, since the check under test is timed from the table's
    // start.
    core::GameData::PlayerBalence = c.balance;
    ReopenTable();
    presentation::BasicPopup& popup = *Controls().LowAmountPopup.Get();
    // The two steps, to 0.49 and then 0.51 seconds, bracket the half second from both sides.
    engine.Advance(0.49);
    EXPECT_FALSE(popup.IsOpen());
    engine.Advance(0.02);
    EXPECT_EQ(popup.IsOpen(), c.opens);
    // Closed by hand first, so that an open popup afterwards can only come from AdClose.
    popup.SetObjectStatusTo(false);
    Controls().AdClose();
    EXPECT_EQ(popup.IsOpen(), c.opens) << "closing the video offer checks again";
  }
}

}  // namespace
}  // namespace table::testing

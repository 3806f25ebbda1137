/*
 * Drives a single-player table to a settlement, then moves the engine clock to moments just before
 * and just after each expected change and reads which alerts and amount boxes exist. Settle
 * returns the moment of the settlement, and the later checks are timed from it with AdvanceTo, so
 * small steps taken in between do not shift them. The timeline is an outcome alert at 0.3 s, the
 * amount box at 2 s, and the win or loss alert 0.3 s after that. One test plays a real round
 * instead of forcing a status, and another reads the alert padding of a shared table without
 * loading a scene.
 */
#include "SinglePlayerTableFixture.h"

#include "TableFixture.h"
#include "core/SceneNames.h"
#include "engine/Text.h"
#include "table/AlertController.h"
#include "table/BetMoneyAlerter.h"
#include "table/BetMoneyBox.h"
#include "table/StatusAlert.h"

#include <optional>
#include <string>
#include <vector>

namespace table::testing {
namespace {

using core::PlayerStatus;

// Seconds after a settlement, as the player sees them. An alert starts in the first frame
// after it is made and shows 0.3 s later, so checks allow that frame and a little more.
constexpr double kOutcomeShows = 0.3;
// The win or loss alert is made at this moment too, but it has its own 0.3 s wait, so it shows at
// about 2.3 s.
constexpr double kAmountAppears = 2.0;
constexpr double kFrame = 1.0 / 60.0;
// Shorter than a frame, so a check at a due time minus this still sees the old state, and a check
// at the due time plus a frame and this sees the new one.
constexpr double kMargin = 0.01;

class AlertTimingTest : public SinglePlayerTableFixture {
 protected:
  double Now() const { return engine.GetClock().Time(); }
  // Takes a moment on the engine's clock, not a duration. It must not lie before Now(), or the
  // step would be negative.
  void AdvanceTo(double time) { engine.Advance(time - Now()); }

  AlertController& Alerts() { return *Spawner().AlertCtrl.Get(); }

  // Stakes the bet on hand 0, as its chips would.
  void Stake(int amount) {
    Player().PlayerBetAmount = Player().ScoreCtrl->GetCoinsBetValue(amount, 2, 0, true);
  }

  // Settles the participant's hand 0 with this status now; returns the moment.
  double Settle(CardPlayer& participant, PlayerStatus status) {
    PlayercardHolder& hand = *participant.PlayerHands.front();
    // The status is written straight into the hand, so an outcome can be tested without dealing
    // cards that lead to it.
    hand.HandStatus = status;
    const double at = Now();
    participant.CreateAlertBasedOnPlayerStatus(hand);
    return at;
  }

  // The participant's alerts by template name, each marked with whether it shows.
  static std::vector<std::string> AlertsOf(const CardPlayer& participant) {
    std::vector<std::string> alerts;
    for (const auto& handle : participant.AlertsGot) {
      // A handle whose alert is gone gives null and is skipped, so a removed alert leaves no entry
      // in the list.
      if (const StatusAlert* alert = handle.Get(); alert != nullptr) {
        const engine::GameObject& object = alert->GetGameObject();
        // A busted hand's alert reads "Busted hidden" before it is due and "Busted shown"
        // afterwards, so one comparison checks the number, order, kind and visibility of the
        // alerts.
        alerts.push_back(object.Name() + (object.ActiveSelf() ? " shown" : " hidden"));
      }
    }
    return alerts;
  }

  std::vector<BetMoneyAlerter*> AmountBoxes() {
    return engine.FindObjectsOfType<BetMoneyAlerter>(true);
  }

  static std::string AmountOf(const BetMoneyAlerter& box) {
    return box.BetBox->BetAmontLabel->GetText();
  }
};

// An empty optional means that nothing of that kind may appear. With no final alert, the outcome
// alert is expected to stay in place to the end of the row.
struct OutcomeCase {  // NOLINT(clang-analyzer-optin.performance.Padding): a table of cases
  PlayerStatus status;
  std::optional<std::string> outcome;  // the alert made at the settlement
  std::optional<std::string> amount;   // the amount box 2 s later
  std::optional<std::string> final;    // the win or loss alert 2 s later
  bool insuranceTaken = false;
};

TEST_F(AlertTimingTest, EachSettlementShowsItsAlertsAtTheirMoments) {
  // Each row stakes 100, so the amounts can be read as rates: a blackjack gives 1.5 times the
  // stake, five dragons 3 times, a win 2 times, and an insured hand 66. A push makes no amount box
  // and keeps its own alert.
  const OutcomeCase cases[] = {
      {PlayerStatus::Busted, "Busted", "-100", "youLost"},
      {PlayerStatus::BlackJack, "BlackJack", "+150", "youWin"},
      {PlayerStatus::FiveDragons, "FiveDragons", "+300", "youWin"},
      {PlayerStatus::Won, std::nullopt, "+200", "youWin"},
      {PlayerStatus::Failed, std::nullopt, "-100", "youLost"},
      {PlayerStatus::Push, "Push", std::nullopt, std::nullopt},
      {PlayerStatus::Insured, std::nullopt, "+66", "youWin", true},
  };
  for (const OutcomeCase& c : cases) {
    SCOPED_TRACE(core::EnumName(c.status));
    // Reloading the scene gives each row a fresh table, so alerts, boxes and the bet of the row
    // before cannot be counted again.
    engine.LoadFirstScene(core::SceneNames::kBlackJackSinglePlayer);
    engine.Advance(1.5);
    // This flag is static and survives the scene reload, so each row sets it, including the rows
    // that need it false.
    UIController::isInsuranceTaken = c.insuranceTaken;
    Stake(100);
    const double settled = Settle(Player(), c.status);
    const auto hidden = [](const std::optional<std::string>& name) {
      return name ? std::vector<std::string>{*name + " hidden"} : std::vector<std::string>{};
    };
    const auto shown = [](const std::optional<std::string>& name) {
      return name ? std::vector<std::string>{*name + " shown"} : std::vector<std::string>{};
    };

    // At 0.29 s the outcome alert already exists but is hidden. Rows without an outcome expect an
    // empty list here.
    AdvanceTo(settled + kOutcomeShows - kMargin);
    EXPECT_EQ(AlertsOf(Player()), hidden(c.outcome));
    // This is about 0.327 s: the wait, one frame for the late start, and the margin.
    AdvanceTo(settled + kOutcomeShows + kFrame + kMargin);
    EXPECT_EQ(AlertsOf(Player()), shown(c.outcome));

    // At 1.99 s there is no box yet and the outcome alert still stands alone.
    AdvanceTo(settled + kAmountAppears - kMargin);
    EXPECT_TRUE(AmountBoxes().empty());
    EXPECT_EQ(AlertsOf(Player()), shown(c.outcome));
    AdvanceTo(settled + kAmountAppears + kMargin);
    const std::vector<BetMoneyAlerter*> boxes = AmountBoxes();
    // Stops the test on a wrong count, because front() below needs at least one box.
    ASSERT_EQ(boxes.size(), c.amount ? 1U : 0U);
    if (c.amount) {
      EXPECT_EQ(AmountOf(*boxes.front()), *c.amount);
    }
    // The win or loss alert takes the place of the outcome alert.
    EXPECT_EQ(AlertsOf(Player()), c.final ? hidden(c.final) : shown(c.outcome));
    // About 2.327 s after the settlement, when the second alert's own wait is over.
    AdvanceTo(settled + kAmountAppears + kOutcomeShows + kFrame + kMargin);
    EXPECT_EQ(AlertsOf(Player()), c.final ? shown(c.final) : shown(c.outcome));
  }
  // Put back because the static flag would otherwise carry the last row's true into later tests.
  UIController::isInsuranceTaken = false;
}

TEST_F(AlertTimingTest, AlertsStandOverTheHandAndTheAmountBoxBesideTheBannerOnTheCanvas) {
  Stake(100);
  const double settled = Settle(Player(), PlayerStatus::Busted);
  ASSERT_EQ(Player().AlertsGot.size(), 1U);
  // This reference is used only before the clock moves on, because the loss alert takes this
  // alert's place at 2 s.
  const StatusAlert& alert = *Player().AlertsGot.front().Get();
  const engine::Vector3 pose = PlayerHand().HolderPose;
  EXPECT_FLOAT_EQ(Alerts().padding, 1.1f) << "the single player's alerts clear the cards";
  EXPECT_TRUE(Near(alert.GetTransform().Position(), {pose.x, pose.y + 1.1f, Alerts().AlertDepth}));
  // The alert hangs under the hand in the scene, while the amount box below hangs under the
  // canvas. That is why the box's expected position has to go through WorldToCanvasPoint first.
  EXPECT_EQ(alert.GetGameObject().Parent(), &PlayerHand().GetGameObject());

  AdvanceTo(settled + kAmountAppears + kMargin);
  ASSERT_EQ(AmountBoxes().size(), 1U);
  const BetMoneyAlerter& box = *AmountBoxes().front();
  EXPECT_EQ(box.GetGameObject().Parent(), Alerts().CanvasTransform.Get());
  // Level with the banner and clear of it: the banner is 2.4 units wide.
  const engine::Vector3 screenPoint = engine.GetScreen().WorldToCanvasPoint(
      pose + engine::Vector3{AlertController::kAmountBesideBanner, 1.1f, 0.0f});
  EXPECT_FLOAT_EQ(box.GetTransform().Position().x, screenPoint.x);
  EXPECT_FLOAT_EQ(box.GetTransform().Position().y, screenPoint.y);

  // Copied while the box exists, because the box is gone once this time has passed.
  const double shownFor = box.BetBox->GetAnimationLength();
  // With a length of zero the two checks below would no longer bracket a span in which the box is
  // visible.
  ASSERT_GT(shownFor, 0.0);
  AdvanceTo(settled + kAmountAppears + shownFor - kMargin);
  EXPECT_EQ(AmountBoxes().size(), 1U);
  AdvanceTo(settled + kAmountAppears + shownFor + kFrame + kMargin);
  EXPECT_TRUE(AmountBoxes().empty()) << "the box goes when its animation ends";
}

TEST_F(AlertTimingTest, TheDealersSettlementShowsItsAlertButNoAmountAndNoWinOrLoss) {
  const double settled = Settle(Dealer(), PlayerStatus::Busted);
  engine.Step(kFrame);  // the alert starts, and hides until it is due
  EXPECT_EQ(AlertsOf(Dealer()), std::vector<std::string>{"Busted hidden"});
  // By now a player's win or loss alert would be showing, so an unchanged list proves that the
  // dealer gets none.
  AdvanceTo(settled + kAmountAppears + kOutcomeShows + kFrame + kMargin);
  EXPECT_EQ(AlertsOf(Dealer()), std::vector<std::string>{"Busted shown"});
  EXPECT_TRUE(AmountBoxes().empty());
}

TEST_F(AlertTimingTest, AWideScreenScalesTheAmountBoxAndItsFont) {
  // The scale is the width divided by 800, and the font size is 30 times the scale with the
  // fraction dropped: 1000 / 800 = 1.25, and 30 * 1.25 = 37.5 becomes 37.
  const struct {
    int width;
    float scale;
    float fontSize;
  } cases[] = {{800, 1.0f, 30.0f}, {1600, 2.0f, 60.0f}, {1000, 1.25f, 37.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    engine.LoadFirstScene(core::SceneNames::kBlackJackSinglePlayer);
    engine.Advance(1.5);
    engine.GetScreen().SetSize(c.width, 960);
    Stake(100);
    const double settled = Settle(Player(), PlayerStatus::Failed);
    AdvanceTo(settled + kAmountAppears + kMargin);
    ASSERT_EQ(AmountBoxes().size(), 1U);
    const BetMoneyAlerter& box = *AmountBoxes().front();
    EXPECT_FLOAT_EQ(box.RectTrans->LocalScale().x, c.scale);
    EXPECT_FLOAT_EQ(box.RectTrans->LocalScale().y, c.scale);
    const BetMoneyBox& texts = *box.BetBox.Get();
    // The label, its highlight and its shadow must agree in size and text, or the layers would not
    // lie on one another.
    for (const auto* text : {&texts.BetAmontLabel, &texts.HighLight, &texts.Shadow}) {
      EXPECT_FLOAT_EQ((*text)->FontSize(), c.fontSize);
      EXPECT_EQ((*text)->GetText(), "-100");
    }
  }
}

// The stacked cards go alternately to player and dealer, so the player holds 11 + 10 = 21 and the
// dealer 9 + 7 = 16.
TEST_F(AlertTimingTest, APlayedRoundShowsBlackjackThenWinAndTheResetRemovesEverything) {
  // The player's ace and king land at 0 and 1 s: blackjack at once, settled during the deal.
  StackShoe({Rank(1), Rank(9), Rank(13), Rank(7)});
  const double dealt = Now();
  BetAndDeal(100);
  const double settled = dealt + 1.0;
  AdvanceTo(settled + kOutcomeShows + kFrame + kMargin);
  EXPECT_EQ(AlertsOf(Player()), std::vector<std::string>{"BlackJack shown"});
  AdvanceTo(settled + kAmountAppears + kOutcomeShows + kFrame + kMargin);
  EXPECT_EQ(AlertsOf(Player()), std::vector<std::string>{"youWin shown"});
  ASSERT_EQ(AmountBoxes().size(), 1U);
  EXPECT_EQ(AmountOf(*AmountBoxes().front()), "+150");

  engine.AdvanceUntil([&] { return engine.Records().Count() == 1; }, 10.0);
  // AdvanceUntil may also end by reaching its 10 s limit, so this confirms that the round was
  // really recorded before the reset is timed from here.
  ASSERT_EQ(engine.Records().Count(), 1U);
  engine.Advance(3.0 + kMargin);  // the table reset
  EXPECT_TRUE(Player().AlertsGot.empty());
  EXPECT_TRUE(Dealer().AlertsGot.empty());
  // An empty AlertsGot alone would not prove that the alert objects are gone, so the engine is
  // searched for them as well.
  EXPECT_TRUE(engine.FindObjectsOfType<StatusAlert>(true).empty());
  EXPECT_TRUE(AmountBoxes().empty());
}

TEST(AlertControllerTest, AlertsStandLowerAtASharedTable) {
  core::GameData::ResetToInitialValues();
  // Set before the component is added, because the padding is read straight after that, with no
  // frame in between.
  core::GameData::CurrentGameType = core::GameType::Multiplayer;
  engine::Engine engine;
  const auto& alerts = engine.CreateObject("AlertController").AddComponent<AlertController>();
  EXPECT_FLOAT_EQ(alerts.padding, 0.3f);
  // The game type is global state, so it is put back for the tests that follow.
  core::GameData::ResetToInitialValues();
}

}  // namespace
}  // namespace table::testing

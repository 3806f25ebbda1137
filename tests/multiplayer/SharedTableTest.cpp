// A real table scene on a phone of its own engine, joined to a host on another engine,
// with test phones in the other seats: what the host decides is what the table shows.
#include "HostFixture.h"
#include "core/GameData.h"
#include "fair/RoundProof.h"
#include "multiplayer/WifiBlackJackGameController.h"
#include "multiplayer/WifiNetworkManager.h"
#include "presentation/GameAlert.h"
#include "scenes/MultiplayerTableScene.h"
#include "table/Card.h"
#include "table/CardPlayer.h"
#include "table/CardSpawner.h"
#include "table/FairRoundCheck.h"
#include "table/PlayerManager.h"
#include "table/PlayercardHolder.h"
#include "table/ScoreController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace multiplayer::testing {
namespace {

std::vector<int> CardIds(const table::PlayercardHolder& hand) {
  std::vector<int> ids;
  for (const auto& card : hand.CardsGot) {
    ids.push_back(card->CardIDInDeck);
  }
  return ids;
}

class SharedTableTest : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    core::GameData::ResetToInitialValues();
    core::GameData::SelectedLevelData = kLimits;
    core::GameData::PlayerBalence = 100000;
    core::GameData::PlayerName = "Table";
    core::GameData::GamePlayWIthWifi = true;
    phoneLink = hub.MakeLink("10.0.0.9");
    phone = std::make_unique<engine::Engine>();  // made last: the engine the table code finds
    engine::GameObject& holder = phone->CreateObject("WifiNetworkManager");
    phone->DontDestroyOnLoad(holder);
    phoneWifi = &holder.AddComponent<WifiNetworkManager>();
    phoneWifi->Join(*phoneLink, phoneWifi->GetUserProperties());
    scenes::RegisterMultiplayerTable(*phone);
    phone->LoadFirstScene(scenes::kMultiplayerTable);
    RunBoth(1.5);
  }

  void TearDown() override {
    phone.reset();
    core::GameData::ResetToInitialValues();
  }

  void RunBoth(double seconds) {
    const long steps = std::lround(seconds * 10.0);  // of a tenth of a second
    for (long step = 0; step < steps; ++step) {
      engine.Advance(0.1);
      phone->Advance(0.1);
      for (int pass = 0; pass < 3; ++pass) {
        Pump();
        phoneWifi->Poll();
      }
    }
  }

  // Seat 0 is another phone's and seat 2 this table's; both bet, the deal draws `pool` first,
  // and seat 0 stands: the host gives this phone the turn.
  void PlayToOwnTurn(std::vector<int> pool) {
    TestPhone& other = Seated(0);
    Manager().OnPlayerTrytoSit(2);
    RunBoth(0.5);
    host->StartGameTimer();
    RunBoth(4.2);
    Manager().GetClickedChipType(core::ChipType::Hundred, false);
    Manager().PressDeal();
    Bet(other, 300);
    StackThePool(std::move(pool));
    RunBoth(17);
    other.Send(WifiStandData{});
    RunBoth(0.3);
  }

  table::PlayerManager& Manager() { return *phone->FindObjectOfType<table::PlayerManager>(); }
  table::CardSpawner& Spawner() { return *phone->FindObjectOfType<table::CardSpawner>(); }
  table::CardPlayer* At(int seat) { return Spawner().AllPlayers[seat].Get(); }

  std::unique_ptr<net::Link> phoneLink;
  std::unique_ptr<engine::Engine> phone;
  WifiNetworkManager* phoneWifi = nullptr;
};

TEST_F(SharedTableTest, TheTableShowsTheHostsDealTurnsAndOtherSeatsMoves) {
  TestPhone& other = Seated(0);
  Manager().OnPlayerTrytoSit(2);
  RunBoth(0.5);
  ASSERT_NE(At(2), nullptr);
  EXPECT_TRUE(At(2)->MainPlayer);
  ASSERT_NE(At(0), nullptr) << "the seat taken before this phone came, from the snapshot";
  EXPECT_EQ(At(0)->PLAYERName, "P1");

  host->StartGameTimer();
  RunBoth(4.2);
  ASSERT_TRUE(At(2)->PlayerSitted);
  table::FairRoundCheck& fairness = *phone->FindObjectOfType<table::FairRoundCheck>();
  ASSERT_TRUE(fairness.SetClientSeed("table-seed"));  // as typed in the settings
  Manager().GetClickedChipType(core::ChipType::Hundred, false);
  Manager().GetClickedChipType(core::ChipType::Hundred, false);
  Manager().PressDeal();
  Bet(other, 300);
  // Dealer 2, 3, 4, 5, 6; seat 0 gets 10 and 2, seat 2 gets 9 and 7; then the hits.
  StackThePool({2, 3, 4, 5, 6, 10, 2, 9, 7, 5, 8});
  RunBoth(10);
  EXPECT_EQ(host->AllPlayers[2].BetAmount, 200);
  RunBoth(7);  // the deal's animation
  EXPECT_EQ(CardIds(*At(0)->PlayerHands[0]), (std::vector<int>{10, 2}));
  EXPECT_EQ(CardIds(*At(2)->PlayerHands[0]), (std::vector<int>{9, 7}));
  EXPECT_EQ(At(0)->ScoreCtrl->GetBetAmount(0), 300);
  EXPECT_EQ(CardIds(*Spawner().CardDealer->PlayerHands[0]), (std::vector<int>{2, 3}));

  other.Send(WifiHitData{.card = 5, .Action = "hit0"});
  other.Send(WifiStandData{});
  RunBoth(0.5);
  EXPECT_EQ(CardIds(*At(0)->PlayerHands[0]), (std::vector<int>{10, 2, 5}));
  EXPECT_TRUE(Manager().ControlsOffered()) << "the host gave seat 2 the turn";
  Manager().CreateCardByHit();
  RunBoth(0.3);
  EXPECT_EQ(CardIds(*At(2)->PlayerHands[0]), (std::vector<int>{9, 7, 8}));
  ASSERT_EQ(other.Count<WifiHitData>(), 1) << "the table's own hit reached the others";
  EXPECT_EQ(other.All<WifiHitData>().front().card, 8);
  EXPECT_FALSE(Manager().ControlsOffered()) << "9+7+8 is bust";
  ASSERT_EQ(other.Count<RoundFinished>(), 1) << "the bust passed the last turn at once";
  EXPECT_EQ(other.All<RoundFinished>().front().ClientSeed, ",table-seed")
      << "seat 0 sent no seed; this phone bet with the settings' seed";
  // The stacked pool is not the one the seeds draw: the round fails this phone's check, and
  // the table says so.
  EXPECT_FALSE(fairness.LastRoundSound());
  EXPECT_EQ(phone->FindObjectOfType<presentation::GameAlert>()->ShownText(),
            fair::kCardsDoNotMatch);
  RunBoth(8);  // the dealer draws 4, 5 and 6 from its five, and the table settles

  ASSERT_EQ(phone->Records().Count(), 1u);
  std::string entry;
  phone->Records().ForEach([&](std::string_view line) { entry = std::string(line); });
  const auto round = nlohmann::json::parse(entry);
  EXPECT_EQ(round["table_round"], 1);
  ASSERT_EQ(round["players"].size(), 2u);
  EXPECT_EQ(round["players"][0]["seat"], 0);
  EXPECT_FALSE(round["players"][0]["local"]);
  EXPECT_EQ(round["players"][0]["hands"][0]["actions"], nlohmann::json::array({"hit", "stand"}));
  EXPECT_TRUE(round["players"][1]["local"]);
  EXPECT_EQ(round["dealer"]["cards"].size(), 5u) << "2+3+4+5+6 is five cards";
  EXPECT_EQ(round["fair"]["client_seed"], ",table-seed");
  EXPECT_EQ(round["fair"]["drawn"], nlohmann::json::array({2, 3, 4, 5, 6, 10, 2, 9, 7, 5, 8}))
      << "the cards this phone was shown, in drawing order";
}

// A move pressed at the last moment must still reach the host in the seat's turn, or the
// table would show a move the host refused: a joining phone closes its own turn early.
TEST_F(SharedTableTest, AJoiningPhoneClosesItsTurnBeforeTheHostsTimerRunsOut) {
  PlayToOwnTurn({2, 3, 4, 5, 6, 10, 2, 9, 7, 5, 8});
  ASSERT_TRUE(Manager().ControlsOffered()) << "the host gave seat 2 the turn";
  const double window = Manager().OwnTurnWindow;
  EXPECT_GT(window, 0.0);
  EXPECT_LT(window, host->TurnDelay);
  RunBoth(window - 0.5);
  EXPECT_TRUE(Manager().ControlsOffered());
  RunBoth(0.6);
  EXPECT_FALSE(Manager().ControlsOffered()) << "this phone's window has run out";
  EXPECT_EQ(host->TurnSeat(), 2) << "while the host still counts the seat's turn";
}

// The host's next turn reaches a joining phone only later: a double on the second hand of a
// split ends the turn on the phone at once, and no hand timer of the split gives the
// controls back in between.
TEST_F(SharedTableTest, ADoubleOnTheSecondHandEndsTheTurnBeforeTheHostSaysSo) {
  // Seat 2 gets two eights; the split deals 9 and 3, a 10 busts the first hand and the
  // double gives the second 8 + 3 + 10.
  PlayToOwnTurn({2, 3, 4, 5, 6, 10, 2, 8, 21, 9, 3, 10, 23});
  ASSERT_TRUE(Manager().ControlsOffered()) << "the host gave seat 2 the turn";
  Manager().SplitCards();
  RunBoth(1.5);
  Manager().CreateCardByHit();
  RunBoth(2.5);
  ASSERT_TRUE(Manager().ControlsOffered()) << "the second hand is in play";
  Manager().OnPlayerDouble();
  phone->Advance(3.0);  // the phone alone: the host's next turn has not come yet
  EXPECT_FALSE(Manager().ControlsOffered());
}

// A split whose second hand stands at 21 leaves only the first to play: a double on it ends
// the seat's turn on the host at once, so the phone must not offer the second hand a card
// the host would refuse and the other phones never see.
TEST_F(SharedTableTest, ADoubleOnTheFirstHandEndsTheTurnWhenTheSecondStandsAt21) {
  // Seat 2 gets two tens; the split gives the second an ace (21) and the first a 4, and the
  // double gives the first a 5.
  PlayToOwnTurn({2, 3, 4, 5, 6, 10, 2, 10, 23, 1, 4, 5, 9});
  ASSERT_TRUE(Manager().ControlsOffered()) << "the host gave seat 2 the turn";
  Manager().SplitCards();
  RunBoth(2.5);
  ASSERT_TRUE(Manager().ControlsOffered()) << "the first hand is in play";
  Manager().OnPlayerDouble();
  phone->Advance(3.0);  // the phone alone: the host's word has not come yet
  EXPECT_FALSE(Manager().ControlsOffered()) << "no hand is left to play";
  RunBoth(0.5);
  EXPECT_NE(host->TurnSeat(), 2) << "the host passed the turn on the double";
  EXPECT_EQ(CardIds(*At(2)->PlayerHands[0]), (std::vector<int>{10, 4, 5}));
  EXPECT_EQ(CardIds(*At(2)->PlayerHands[1]), (std::vector<int>{23, 1}))
      << "the cards the host dealt and every other phone shows";
}

// A phone that falls behind its room hears the round's end and the next betting window at
// once: the settled stake is cleared with the table, never taken back as an open bet.
TEST_F(SharedTableTest, BettingThatOpensBeforeTheTableIsClearedReturnsNoSettledStake) {
  PlayToOwnTurn({2, 3, 4, 5, 6, 10, 2, 9, 7, 5, 8});
  Manager().CreateCardByHit();  // 9 + 7 + 5: the turn is over and the dealer draws
  for (int step = 0; step < 100 && phone->Records().Count() == 0; ++step) {
    RunBoth(0.1);
  }
  ASSERT_EQ(phone->Records().Count(), 1u) << "the round is settled";
  ASSERT_TRUE(Spawner().IsInvoking(&table::CardSpawner::ResetAll)) << "the table not yet cleared";
  const int settled = At(2)->ScoreCtrl->GetBalence();
  for (int step = 0; step < 120; ++step) {  // 12 s: the host alone opens betting again
    engine.Advance(0.1);
    Pump();
  }
  RunBoth(0.5);
  EXPECT_EQ(At(2)->ScoreCtrl->GetBalence(), settled);
}

TEST_F(SharedTableTest, AnIdlePlayerStoodUpByTheHostLeavesItsSeatAndMaySitAgain) {
  TestPhone& other = Connect();
  Manager().OnPlayerTrytoSit(2);
  RunBoth(0.5);
  ASSERT_NE(At(2), nullptr);
  host->StartGameTimer();
  RunBoth(34.5);  // three betting windows pass without a bet
  ASSERT_EQ(other.Count<WifiStoodData>(), 1);
  EXPECT_EQ(At(2), nullptr);
  ASSERT_NE(Manager().OurPlayer.Get(), nullptr);
  EXPECT_FALSE(Manager().OurPlayer->PlayerSitted);
  EXPECT_EQ(host->AllPlayers[2].PlayerSittedStatus, 0);

  Manager().OnPlayerTrytoSit(2);
  RunBoth(0.5);
  ASSERT_NE(At(2), nullptr);
  EXPECT_TRUE(At(2)->MainPlayer);
  EXPECT_EQ(host->AllPlayers[2].PlayerSittedStatus, 1);
}

// A host that runs ahead of a slow phone may open the next round's betting while the phone
// still settles the last one: the stake still on its table was lost, and opening betting must
// not hand it back.
TEST_F(SharedTableTest, BettingOpenedBeforeTheTableClearedTheLastRoundHandsNoLostStakeBack) {
  Manager().OnPlayerTrytoSit(2);
  RunBoth(0.5);
  host->StartGameTimer();
  RunBoth(4.2);
  Manager().GetClickedChipType(core::ChipType::Hundred, false);
  Manager().GetClickedChipType(core::ChipType::Hundred, false);
  Manager().PressDeal();
  StackThePool({2, 3, 4, 5, 6, 9, 7, 8});  // the dealer's five; seat 2: 9 and 7, then 8
  RunBoth(17);                             // the betting window and the deal's animation
  Manager().CreateCardByHit();
  RunBoth(0.3);
  const table::CardPlayer& local = *At(2);
  ASSERT_EQ(local.ScoreCtrl->GetBalence(), 100000 - 200) << "9+7+8 is bust";
  ASSERT_EQ(local.ScoreCtrl->GetBetAmount(0), 200) << "the lost stake is still on the table";
  phone->FindObjectOfType<WifiBlackJackGameController>()->Receive(
      BettingOpen{.TableRound = 2, .Commit = "early"});
  RunBoth(8);  // the table settles and clears, then betting opens
  EXPECT_EQ(local.ScoreCtrl->GetBalence(), 100000 - 200);
  EXPECT_EQ(local.ScoreCtrl->GetBetAmount(0), 0);
  EXPECT_EQ(core::GameData::PlayerBalence, 100000 - 200);
}

}  // namespace
}  // namespace multiplayer::testing

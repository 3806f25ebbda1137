// A phone that drops and comes back under the same connection id (as a hub gives a phone that
// presents its resume token within the grace): its seat is held while its hand is in play,
// and it is seated again when it returns, in the round or after it.
#include "core/GameData.h"
#include "core/PreferenceKeys.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "multiplayer/RecordText.h"
#include "multiplayer/WifiNetworkManager.h"
#include "net/Link.h"
#include "scenes/MultiplayerTableScene.h"
#include "table/Card.h"
#include "table/CardPlayer.h"
#include "table/CardSpawner.h"
#include "table/HandHistory.h"
#include "table/PlayerManager.h"
#include "table/PlayercardHolder.h"
#include "table/ScoreController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace multiplayer::testing {
namespace {

// A phone's connection to the scripted hub under the peer id the test gives it, as a hub
// gives a phone back its id for its resume token.
class HubLink final : public net::Link {
 public:
  using Deliver = std::function<void(std::string_view)>;
  explicit HubLink(Deliver toHost) : toHost_(std::move(toHost)) {}
  void Open(Handlers handlers) override {
    handlers_ = std::move(handlers);
    handlers_.opened();
  }
  void Send(std::string text) override { toHost_(text); }
  void Close() override {}
  void Poll() override {
    std::vector<std::string> arrived;
    arrived.swap(inbox_);
    for (const std::string& text : arrived) {
      handlers_.received(text);
    }
  }
  void FromHost(std::string text) { inbox_.push_back(std::move(text)); }

 private:
  Deliver toHost_;
  Handlers handlers_;
  std::vector<std::string> inbox_;
};

// A hub whose phones the test joins, speaks for and loses by hand.
class ScriptedHub final : public net::Hub {
 public:
  void Start(Handlers handlers) override { handlers_ = std::move(handlers); }
  void Send(net::PeerId peer, std::string text) override {
    if (ReadResult read = ReadRecord(text); read.record) {
      heard[peer].push_back(*read.record);
    }
    if (const auto link = links_.find(peer); link != links_.end()) {
      link->second->FromHost(std::move(text));
    }
  }
  void Drop(net::PeerId /*peer*/, std::string_view /*reason*/) override {}
  void Stop() override {}
  void Poll() override {}

  void Join(net::PeerId peer, const std::string& name) {
    handlers_.joined(peer, "10.0.0." + std::to_string(peer));
    Say(peer, UserProperties{.Name = name, .CoinBalence = 5000, .PlayerExistance = 1});
  }
  void Say(net::PeerId peer, const auto& record) { handlers_.received(peer, WriteRecord(record)); }
  void Lose(net::PeerId peer) { handlers_.left(peer, "the connection broke"); }
  // A link for a phone table that connects as `peer`; the hub keeps it.
  HubLink& LinkAs(net::PeerId peer) {
    auto link =
        std::make_unique<HubLink>([this, peer, joined = false](std::string_view text) mutable {
          if (!joined) {
            joined = true;
            handlers_.joined(peer, "10.0.0." + std::to_string(peer));
          }
          handlers_.received(peer, text);
        });
    HubLink& made = *link;
    links_[peer] = std::move(link);
    return made;
  }

  template <class R>
  std::vector<R> Heard(net::PeerId peer) const {
    std::vector<R> found;
    if (const auto it = heard.find(peer); it != heard.end()) {
      for (const AnyRecord& record : it->second) {
        if (const R* typed = std::get_if<R>(&record)) {
          found.push_back(*typed);
        }
      }
    }
    return found;
  }

  std::map<net::PeerId, std::vector<AnyRecord>> heard;

 private:
  Handlers handlers_;
  std::map<net::PeerId, std::unique_ptr<HubLink>> links_;
};

std::vector<int> CardIds(const table::PlayercardHolder& hand) {
  std::vector<int> ids;
  for (const auto& card : hand.CardsGot) {
    ids.push_back(card->CardIDInDeck);
  }
  return ids;
}

constexpr net::PeerId kFirst = 1, kSecond = 2;

class SeatResumeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host = &engine.CreateObject("WifiNetworkManager").AddComponent<WifiNetworkManager>();
    host->Host(hub, {100, 10000, core::LevelType::None});
    hub.Join(kFirst, "P1");
    hub.Say(kFirst, WifiSeatData{.SeatID = 0});
    hub.Join(kSecond, "P2");
    hub.Say(kSecond, WifiSeatData{.SeatID = 1});
    host->StartGameTimer();
    engine.Advance(4.05);
    host->StackNextDeal(FirstDeal());
    hub.Say(kFirst, WifiBetData{.BetAmount = 200, .Balence = 0, .SeatID = 0});
    hub.Say(kSecond, WifiBetData{.BetAmount = 200, .Balence = 0, .SeatID = 1});
    engine.Advance(10.5);  // the betting window closes and the cards are dealt
    ASSERT_EQ(host->GameStarted, 1);
    ASSERT_EQ(host->TurnSeat(), FirstTurn());
  }

  // No blackjack for anyone: the dealer 2, 3, 4, 5, 6; seat 0 10 and 6, seat 1 10 and 7.
  virtual std::vector<int> FirstDeal() const { return {2, 3, 4, 5, 6, 10, 6, 10, 7}; }
  // Nobody has the turn while insurance is offered.
  virtual int FirstTurn() const { return 0; }

  void FinishTheRound() {
    ASSERT_EQ(host->TurnSeat(), 1);
    hub.Say(kSecond, WifiStandData{.SeatID = 1});
    engine.Advance(0.5);
    ASSERT_EQ(hub.Heard<RoundFinished>(kSecond).size(), 1u);
  }

  ScriptedHub hub;  // outlives the engine, whose host stops it when destroyed
  engine::Engine engine;
  WifiNetworkManager* host = nullptr;
};

TEST_F(SeatResumeTest, APhoneBackInTheRunningRoundKeepsItsSeatAndHand) {
  hub.Lose(kFirst);
  engine.Advance(0.1);
  EXPECT_EQ(host->TurnSeat(), 1) << "the gone seat's hand stands";
  hub.Join(kFirst, "P1");
  EXPECT_EQ(host->AllPlayers[0].CardsIndexs, (std::vector<int>{10, 6})) << "its hand is kept";
  const auto snapshot = hub.Heard<ExistingPlayersData>(kFirst);
  ASSERT_EQ(snapshot.size(), 2u) << "one at the first join, one on its return";
  EXPECT_EQ(snapshot.back().All_Players.size(), 2u) << "its own seat among the players";
  FinishTheRound();
  EXPECT_TRUE(hub.Heard<PlayerEjected>(kSecond).empty());
  EXPECT_EQ(host->AllPlayers[0].PlayerSittedStatus, 1) << "still seated for the next round";
}

TEST_F(SeatResumeTest, APhoneBackAfterTheRoundIsSeatedAgainIfTheSeatIsFree) {
  hub.Lose(kFirst);
  engine.Advance(0.1);
  FinishTheRound();
  ASSERT_EQ(hub.Heard<PlayerEjected>(kSecond).size(), 1u) << "ejected at the round's end";
  EXPECT_EQ(host->AllPlayers[0].PlayerSittedStatus, 0);
  hub.heard.erase(kFirst);
  hub.Join(kFirst, "P1");
  const auto taken = hub.Heard<SeatTaken>(kFirst);
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken.front().SeatID, 0);
  EXPECT_EQ(taken.front().Yours, 1);
  EXPECT_EQ(host->AllPlayers[0].PlayerSittedStatus, 1);
}

TEST_F(SeatResumeTest, ASeatTakenMeanwhileIsNotGivenBack) {
  hub.Lose(kFirst);
  engine.Advance(0.1);
  FinishTheRound();
  constexpr net::PeerId kThird = 3;
  hub.Join(kThird, "P3");
  hub.Say(kThird, WifiSeatData{.SeatID = 0});
  hub.heard.erase(kFirst);
  hub.Join(kFirst, "P1");
  for (const SeatTaken& taken : hub.Heard<SeatTaken>(kFirst)) {
    EXPECT_NE(taken.Yours, 1) << "seat " << taken.SeatID << " given to the returning phone";
  }
  EXPECT_EQ(host->AllPlayers[0].Name, "P3");
}

// The first phone comes back as a fresh process: a new table scene on an engine of its own.
class FreshTableResumeTest : public SeatResumeTest {
 protected:
  void SetUp() override {
    SeatResumeTest::SetUp();
    core::GameData::ResetToInitialValues();
    core::GameData::SelectedLevelData = {100, 10000, core::LevelType::None};
    core::GameData::PlayerBalence = 5000;
    core::GameData::PlayerName = "P1";
    core::GameData::GamePlayWIthWifi = true;
  }

  void TearDown() override {
    phone.reset();
    core::GameData::ResetToInitialValues();
  }

  // `stakeMarkedOut`: the phone's store says its stake of the round is out of its balance.
  void ComeBack(bool stakeMarkedOut = false) {
    HubLink& link = hub.LinkAs(kFirst);
    phone = std::make_unique<engine::Engine>();  // made last: the engine the table code finds
    if (stakeMarkedOut) {
      phone->Preferences().SetInt(core::PreferenceKeys::kStakeOnTable, 1);
    }
    engine::GameObject& holder = phone->CreateObject("WifiNetworkManager");
    phone->DontDestroyOnLoad(holder);
    phoneWifi = &holder.AddComponent<WifiNetworkManager>();
    phoneWifi->Join(link, phoneWifi->GetUserProperties());
    scenes::RegisterMultiplayerTable(*phone);
    phone->LoadFirstScene(scenes::kMultiplayerTable);
    RunBoth(1.5);
  }

  void RunBoth(double seconds) {
    const long steps = std::lround(seconds * 10.0);  // of a tenth of a second
    for (long step = 0; step < steps; ++step) {
      engine.Advance(0.1);
      phone->Advance(0.1);
      for (int pass = 0; pass < 3; ++pass) {
        phoneWifi->Poll();
      }
    }
  }

  void RunToBetting() {
    const std::size_t opened = hub.Heard<BettingOpen>(kSecond).size();
    for (int step = 0; step < 300 && hub.Heard<BettingOpen>(kSecond).size() == opened; ++step) {
      RunBoth(0.1);
    }
    ASSERT_GT(hub.Heard<BettingOpen>(kSecond).size(), opened);
    RunBoth(0.5);
  }

  table::PlayerManager& Manager() { return *phone->FindObjectOfType<table::PlayerManager>(); }
  table::CardPlayer* At(int seat) {
    return phone->FindObjectOfType<table::CardSpawner>()->AllPlayers[seat].Get();
  }

  std::unique_ptr<engine::Engine> phone;
  WifiNetworkManager* phoneWifi = nullptr;
};

TEST_F(FreshTableResumeTest, AFreshTableBackInTheRunningRoundPlaysTheSeatAsItsOwn) {
  hub.Lose(kFirst);
  engine.Advance(0.1);
  ComeBack();
  table::CardPlayer* own = At(0);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(Manager().OurPlayer.Get(), own) << "the seat with its hand is this table's own";
  EXPECT_TRUE(own->MainPlayer);
  EXPECT_EQ(CardIds(*own->PlayerHands[0]), (std::vector<int>{10, 6}));

  hub.Say(kSecond, WifiStandData{.SeatID = 1});  // the dealer draws to 20: both seats lose
  RunToBetting();
  EXPECT_EQ(host->AllPlayers[0].CoinBalence, 4800);
  EXPECT_EQ(own->ScoreCtrl->GetBalence(), 4800);
  EXPECT_EQ(core::GameData::PlayerBalence, 4800) << "the seat's balance is the player's";

  // The dealer stands on 10 and 7; seat 0 10 and 6, seat 1 10 and 7; seat 0 draws 5 for 21.
  host->StackNextDeal({10, 7, 4, 5, 6, 10, 6, 10, 7, 5});
  Manager().GetClickedChipType(core::ChipType::Hundred, false);
  Manager().PressDeal();
  hub.Say(kSecond, WifiBetData{.BetAmount = 200, .Balence = 0, .SeatID = 1});
  RunBoth(17);
  EXPECT_EQ(host->AllPlayers[0].BetAmount, 100) << "the table's own bet reached the host";
  ASSERT_EQ(host->TurnSeat(), 0);
  ASSERT_TRUE(Manager().ControlsOffered()) << "the table acts for its seat";
  Manager().CreateCardByHit();
  RunBoth(0.5);
  EXPECT_EQ(host->AllPlayers[0].CardsIndexs, (std::vector<int>{10, 6, 5}));
  EXPECT_EQ(CardIds(*Manager().OurPlayer.Get()->PlayerHands[0]), (std::vector<int>{10, 6, 5}));
  ASSERT_EQ(host->TurnSeat(), 1) << "21 ends the turn";
  hub.Say(kSecond, WifiStandData{.SeatID = 1});
  RunToBetting();
  EXPECT_EQ(host->AllPlayers[0].CoinBalence, 4900);
  EXPECT_EQ(core::GameData::PlayerBalence, 4900) << "the table paid its own seat's 21";
  EXPECT_TRUE(hub.Heard<PlayerEjected>(kSecond).empty());
  EXPECT_TRUE(hub.Heard<WifiStoodData>(kSecond).empty()) << "the seat is not stood up";
}

// The first phone is gone when the round ends; the hosting table settles its seat, and the
// phone comes back after the round as a fresh table.
struct SettledAwayCase {
  const char* name;
  int payout;           // what the hosting table paid the seat's 200
  int balanceOnReturn;  // the host last heard 5000, the balance the seat bet from
  bool stakeMarkedOut;  // the phone's store marks the stake out of that balance
  bool settledBeforeReturn;
  int expected;
};

class SettledAwayTest : public FreshTableResumeTest,
                        public ::testing::WithParamInterface<SettledAwayCase> {
 protected:
  // The host runs on a phone with a table, which settles every round (the test tells the
  // host what it settled).
  void SetUp() override {
    FreshTableResumeTest::SetUp();
    host->AttachTable([](const AnyRecord&) {});
  }
};

TEST_P(SettledAwayTest, APhoneBackAfterTheRoundTakesTheHostsSettlementOnce) {
  const SettledAwayCase& row = GetParam();
  hub.Lose(kFirst);
  engine.Advance(0.1);
  FinishTheRound();
  const std::vector<table::HandHistory::SeatMoney> settled{
      {.seat = 0, .stake = 200, .payout = row.payout}, {.seat = 1, .stake = 200, .payout = 0}};
  if (row.settledBeforeReturn) {
    host->NoteTableSettled(1, settled);
  }
  core::GameData::PlayerBalence = row.balanceOnReturn;
  ComeBack(row.stakeMarkedOut);
  if (!row.settledBeforeReturn) {
    EXPECT_TRUE(hub.Heard<SeatSettledAway>(kFirst).empty()) << "nothing is known yet";
    EXPECT_EQ(host->AllPlayers[0].PlayerSittedStatus, 0) << "seated only once paid";
    Manager().OnPlayerTrytoSit(0);
    RunBoth(0.2);
    EXPECT_EQ(host->AllPlayers[0].PlayerSittedStatus, 0) << "not even when it asks";
    host->NoteTableSettled(1, settled);
    RunBoth(0.2);
  }
  host->NoteTableSettled(1, settled);  // told twice, paid once
  RunBoth(0.2);
  const auto told = hub.Heard<SeatSettledAway>(kFirst);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told.front().TableRound, 1);
  EXPECT_EQ(told.front().BalanceBefore, 5000);
  EXPECT_EQ(told.front().Stake, 200);
  EXPECT_EQ(core::GameData::PlayerBalence, row.expected);
  EXPECT_FALSE(phone->Preferences().HasKey(core::PreferenceKeys::kStakeOnTable))
      << "the settlement took the stake";
  ASSERT_NE(Manager().OurPlayer.Get(), nullptr);
  EXPECT_EQ(Manager().OurPlayer.Get()->SeatID, 0) << "seated again";
  RunToBetting();
  EXPECT_EQ(host->AllPlayers[0].CoinBalence, row.expected) << "the host hears the balance";
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, SettledAwayTest,
    ::testing::Values(SettledAwayCase{"won", 400, 5000, false, true, 5200},
                      SettledAwayCase{"lost", 0, 5000, false, true, 4800},
                      SettledAwayCase{"pushed", 200, 5000, false, true, 5000},
                      SettledAwayCase{"won_stake_already_out", 400, 4800, true, true, 5200},
                      SettledAwayCase{"won_settled_after_return", 400, 5000, false, false, 5200},
                      // The balance equals the host's figure by chance (coins came in meanwhile)
                      // while the stake is out: it is not taken a second time.
                      SettledAwayCase{"won_out_balance_equal_to_hosts", 400, 5000, true, true,
                                      5400},
                      // A balance below the host's figure that still holds the stake pays it.
                      SettledAwayCase{"lost_in_balance_below_hosts", 0, 4800, false, true, 4600}),
    [](const auto& test) { return std::string(test.param.name); });

// The first phone split and doubled before it dropped.
class SplitTableResumeTest : public FreshTableResumeTest {
 protected:
  // The dealer stands on 10 and 7; seat 0 splits 10 and king, seat 1 holds 10 and 7; then the
  // split's 3 and 4, a 5 for the first hand and a 6 for the doubled second.
  std::vector<int> FirstDeal() const override {
    return {10, 7, 4, 5, 6, 10, 13, 10, 7, 3, 4, 5, 6};
  }
};

TEST_F(SplitTableResumeTest, AFreshTableShowsTheSplitAndTheDoubleMadeBeforeTheDrop) {
  hub.Say(kFirst, WifiSplitData{.card1 = 3, .card2 = 4, .SeatID = 0});
  hub.Say(kFirst, WifiHitData{.card = 5, .TurnOver = 0, .Action = "hit1", .SeatID = 0});
  hub.Say(kFirst, WifiStandData{.action = "Stand1", .SeatID = 0});
  hub.Say(kFirst, WifiDoubleData{.Action = "double2", .card = 6, .SeatID = 0});
  engine.Advance(0.1);
  hub.Lose(kFirst);
  ComeBack();
  table::CardPlayer* own = Manager().OurPlayer.Get();
  ASSERT_EQ(own, At(0));
  ASSERT_EQ(own->PlayerHands.size(), 2u);
  EXPECT_EQ(CardIds(*own->PlayerHands[0]), (std::vector<int>{10, 4, 5}));
  EXPECT_EQ(CardIds(*own->PlayerHands[1]), (std::vector<int>{13, 3, 6}));
  EXPECT_EQ(own->ScoreCtrl->GetBetAmount(0), 200);
  EXPECT_EQ(own->ScoreCtrl->GetBetAmount(1), 400) << "the doubled hand's whole bet";
  EXPECT_EQ(core::GameData::PlayerBalence, 4400) << "the three stakes are on the table";

  hub.Say(kSecond, WifiStandData{.SeatID = 1});  // the dealer stands on 17: both hands win
  RunToBetting();
  EXPECT_EQ(core::GameData::PlayerBalence, 5600) << "200 and 400 won, each paid twice";
  EXPECT_EQ(host->AllPlayers[0].CoinBalence, 5600);
}

// Both seats took insurance on the dealer's ace; the first phone dropped and came back as a
// fresh table in the running round.
struct InsuredCase {
  const char* name;
  std::vector<int> deal;  // seat 0 and seat 1 each hold 10 and 9
  bool dealerBlackjack;
  int expected;      // seat 0's balance after the round: 5000 less 200 and the insurance 100
  int secondPayout;  // what a table paid seat 1, another's insured seat, of its 300
};

class InsuredTableResumeTest : public FreshTableResumeTest,
                               public ::testing::WithParamInterface<InsuredCase> {
 protected:
  std::vector<int> FirstDeal() const override { return GetParam().deal; }
  int FirstTurn() const override { return -1; }
};

TEST_P(InsuredTableResumeTest, TheInsuranceIsStakedOnceAndSettledOnce) {
  const InsuredCase& row = GetParam();
  const InsurenceData accepted{.action = "insurance_accepted", .InsurenceStatus = 1};
  hub.Say(kFirst, accepted);
  hub.Say(kSecond, accepted);
  engine.Advance(0.1);
  hub.Lose(kFirst);
  ComeBack();
  const auto snapshot = hub.Heard<ExistingPlayersData>(kFirst);
  ASSERT_FALSE(snapshot.empty());
  ASSERT_EQ(snapshot.back().All_Players.size(), 2u);
  EXPECT_EQ(snapshot.back().All_Players[0].Insured, 1);
  EXPECT_EQ(snapshot.back().All_Players[1].Insured, 1);
  table::CardPlayer* own = Manager().OurPlayer.Get();
  ASSERT_EQ(own, At(0));
  EXPECT_EQ(own->ScoreCtrl->GetBetAmount(0), 300) << "the bet with its insurance chips";
  EXPECT_EQ(At(1)->ScoreCtrl->GetBetAmount(0), 300) << "another seat's insurance is shown";
  EXPECT_EQ(core::GameData::PlayerBalence, 4700) << "the insurance is out once";
  auto* history = phone->FindObjectOfType<table::HandHistory>();
  ASSERT_NE(history, nullptr);
  EXPECT_TRUE(history->StakeIsOut()) << "the seat's stake is marked out with the balance";
  // What a hosting table tells the host it settled, for a seat played out while it is away.
  std::vector<table::HandHistory::SeatMoney> settled;
  history->OnRoundSettled([&settled](std::optional<int>, const auto& seats) { settled = seats; });

  if (!row.dealerBlackjack) {
    RunBoth(6.5);  // the offer ends and the first seat has its turn, then loses it
    RunBoth(9.5);
    ASSERT_EQ(host->TurnSeat(), 1);
    hub.Say(kSecond, WifiStandData{.SeatID = 1});
  }
  RunToBetting();
  EXPECT_EQ(core::GameData::PlayerBalence, row.expected);
  EXPECT_EQ(host->AllPlayers[0].CoinBalence, row.expected) << "the host hears the balance";
  EXPECT_FALSE(phone->Preferences().HasKey(core::PreferenceKeys::kStakeOnTable));
  const auto second =
      std::find_if(settled.begin(), settled.end(), [](const auto& seat) { return seat.seat == 1; });
  ASSERT_NE(second, settled.end());
  EXPECT_EQ(second->stake, 300) << "the stake counts the insurance";
  EXPECT_EQ(second->payout, row.secondPayout);
}

INSTANTIATE_TEST_SUITE_P(
    DealerHands, InsuredTableResumeTest,
    ::testing::Values(
        // The dealer's blackjack: each 300 returns two thirds, the insurance paid, the bet lost.
        InsuredCase{"dealer_blackjack", {1, 13, 4, 5, 6, 10, 9, 10, 9}, true, 4900, 200},
        // The dealer's 18: the insurance is lost and 19 wins four thirds of 300.
        InsuredCase{"dealer_eighteen", {1, 7, 4, 5, 6, 10, 9, 10, 9}, false, 5100, 400}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace multiplayer::testing

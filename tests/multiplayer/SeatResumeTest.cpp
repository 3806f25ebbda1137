// A phone that drops and comes back under the same connection id (as a hub gives a phone that
// presents its resume token within the grace): its seat is held while its hand is in play,
// and it is seated again when it returns, in the round or after it.
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "multiplayer/RecordText.h"
#include "multiplayer/WifiNetworkManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace multiplayer::testing {
namespace {

// A hub whose phones the test joins, speaks for and loses by hand.
class ScriptedHub final : public net::Hub {
 public:
  void Start(Handlers handlers) override { handlers_ = std::move(handlers); }
  void Send(net::PeerId peer, std::string text) override {
    if (ReadResult read = ReadRecord(text); read.record) {
      heard[peer].push_back(*read.record);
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
};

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
    // No blackjack for anyone: the dealer 2, 3, 4, 5, 6; seat 0 10 and 6, seat 1 10 and 7.
    host->StackNextDeal({2, 3, 4, 5, 6, 10, 6, 10, 7});
    hub.Say(kFirst, WifiBetData{.BetAmount = 200, .Balence = 0, .SeatID = 0});
    hub.Say(kSecond, WifiBetData{.BetAmount = 200, .Balence = 0, .SeatID = 1});
    engine.Advance(10.5);  // the betting window closes and the cards are dealt
    ASSERT_EQ(host->GameStarted, 1);
    ASSERT_EQ(host->TurnSeat(), 0);
  }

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

}  // namespace
}  // namespace multiplayer::testing

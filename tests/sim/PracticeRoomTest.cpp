/*
 * Plays a practice table from the player's side, from opening the room to leaving it. The fixture
 * steps one engine in fixed frames until a condition holds, and each test builds on such waits:
 * the room opens, the host lets the player in, betting opens, cards show, a history entry appears.
 * The finished round goes to the rules checker, and the coins are compared across store, table and
 * history. GameData is static and outlives an engine, so it is reset before and after each test.
 */
#include "sim/PracticeRoom.h"

#include "HistoryChecker.h"

#include "core/GameData.h"
#include "core/PreferenceKeys.h"
#include "core/SceneNames.h"
#include "engine/GameObject.h"
#include "multiplayer/PracticeRoomEntry.h"
#include "scenes/MultiplayerTableScene.h"
#include "sim/StandPolicy.h"
#include "sim/TableBot.h"
#include "support/LogCapture.h"
#include "table/CardPlayer.h"
#include "table/CardSpawner.h"
#include "table/PlayerManager.h"
#include "table/PlayercardHolder.h"
#include "table/ScoreController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace sim {
namespace {

constexpr core::LevelData kLimits{100, 10000, core::LevelType::Novice};
constexpr int kBalance = 5000;
constexpr int kPlayerSeat = 2;
constexpr double kFrame = 1.0 / 60.0;

// The player's phone as the window runs it: its own store, the table scenes, the practice
// room installed, stepped frame by frame; the player presses its table's controls through a
// bot that always stands.
class PracticeRoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::GameData::ResetToInitialValues();
    core::GameData::SelectedLevelData = kLimits;
    core::GameData::PlayerBalence = kBalance;
    core::GameData::PlayerName = "Player";
    // The same balance goes into GameData and the engine's store, so both start from one figure;
    // the round test later compares the store with the table.
    engine.Preferences().SetInt(core::PreferenceKeys::kCoinsCount, kBalance);
    scenes::RegisterMultiplayerTable(engine);
    // The builder does nothing: this scene serves as somewhere to go when the player leaves the
    // table.
    engine.RegisterScene(core::SceneNames::kLevelScene, [](engine::Engine&) {});
    PracticeRoom::Install(engine);
  }
  void TearDown() override { core::GameData::ResetToInitialValues(); }

  // Looks the room up afresh on each call, since it comes and goes with the table; null means no
  // holder object exists.
  PracticeRoom* Room() {
    engine::GameObject* holder = engine.Find("WifiNetworkManager");
    return holder != nullptr ? holder->GetComponent<PracticeRoom>() : nullptr;
  }
  // Manager and Spawner dereference without a check, so call them once the table scene is up; the
  // tests wait for the scene or the room first.
  table::PlayerManager& Manager() { return *engine.SceneReference<table::PlayerManager>(); }
  table::CardSpawner& Spawner() { return *engine.SceneReference<table::CardSpawner>(); }

  // Steps the window's frames until `done` holds; false after `seconds` of game time.
  bool FramesUntil(const std::function<bool()>& done, double seconds) {
    // The condition is tested after a step, so at least one frame runs, and a limit of 1.0 gives
    // about 60 tries. It runs once per frame, which lets a caller put an action inside it.
    for (double spent = 0.0; spent < seconds; spent += kFrame) {
      engine.Step(kFrame);
      if (done()) {
        return true;
      }
    }
    return false;
  }

  std::vector<nlohmann::json> History() {
    std::vector<nlohmann::json> entries;
    engine.Records().ForEach(
        [&](std::string_view line) { entries.push_back(nlohmann::json::parse(line)); });
    return entries;
  }

  // Declared before the scope built on it, because members are destroyed in reverse order and the
  // scope must end while the engine still exists.
  engine::Engine engine;
  // As the window's loop does: the test acts on the player's engine, while the bots' engines
  // exist beside it.
  engine::Engine::Scope playersEngine{engine};
};

TEST_F(PracticeRoomTest, ThePlayerHostsARoundWithTheBotsAndSeesTheirSeatsBetsAndCards) {
  ASSERT_TRUE(multiplayer::PracticeRoomEntry::Open(engine, 3));
  ASSERT_TRUE(
      FramesUntil([&] { return engine.ActiveSceneName() == scenes::kMultiplayerTable; }, 1.0));
  ASSERT_NE(Room(), nullptr);
  EXPECT_EQ(Room()->Bots(), 3);
  ASSERT_TRUE(FramesUntil([&] { return Manager().OurPlayer.Get() != nullptr; }, 1.0))
      << "the host never let the player into the room";
  Manager().OnPlayerTrytoSit(kPlayerSeat);

  StandPolicy stand;
  engine::Random random = engine::Random::FromSeed(1, "player");
  TableBot player(engine, stand, random);
  ASSERT_TRUE(FramesUntil([&] { return player.BettingOpen(); }, 20.0)) << "betting never opened";
  ASSERT_TRUE(player.BetAndDeal());

  // Every bot took its seat and bet; once the deal is done the player's table shows their
  // bets and their two cards.
  const auto othersDealt = [&] {
    // A missing player, a seat without a hand and a hand with one card all mean the deal is still
    // running, so the wait goes on.
    for (const int seat : PracticeRoom::kBotSeats) {
      const table::CardPlayer* other = Spawner().AllPlayers[static_cast<std::size_t>(seat)].Get();
      if (seat == 4) {
        continue;  // three bots: seats 1, 3 and 0
      }
      if (other == nullptr || other->PlayerHands.empty() ||
          other->PlayerHands[0]->CardsGot.size() < 2) {
        return false;
      }
    }
    return true;
  };
  ASSERT_TRUE(FramesUntil(othersDealt, 20.0)) << "the bots' cards never showed";
  for (const int seat : {0, 1, 3}) {
    const table::CardPlayer& other = *Spawner().AllPlayers[static_cast<std::size_t>(seat)].Get();
    EXPECT_EQ(other.ScoreCtrl->GetBetAmount(0), kLimits.MinimumBetAmount) << "seat " << seat;
    // Bots are numbered in the order of their seats in the list, not by seat number: seat 1 is Bot
    // 1, seat 3 is Bot 2 and seat 0 is Bot 3.
    EXPECT_EQ(other.PLAYERName, "Bot " + std::to_string(seat == 1 ? 1 : seat == 3 ? 2 : 3));
  }
  EXPECT_EQ(Spawner().AllPlayers[4].Get(), nullptr);

  // The condition also plays: each frame it lets the bot answer whatever the table offers, then
  // looks for the first history entry.
  ASSERT_TRUE(FramesUntil(
      [&] {
        player.ActIfOffered();
        return !History().empty();
      },
      90.0))
      << "the round never ended";
  const nlohmann::json round = History().back();
  std::set<int> seats;
  for (const auto& seated : round["players"]) {
    seats.insert(seated["seat"].get<int>());
    EXPECT_EQ(seated["local"].get<bool>(), seated["seat"] == kPlayerSeat);
  }
  EXPECT_EQ(seats, (std::set<int>{0, 1, 2, 3}));
  // The entry is checked as a history of one line, so the checker follows it from an empty start.
  std::istringstream lines(round.dump() + "\n");
  for (const std::string& violation : testing::CheckHistory(lines)) {
    ADD_FAILURE() << violation;
  }
  EXPECT_EQ(engine.Preferences().GetInt(core::PreferenceKeys::kCoinsCount), player.Balance())
      << "the player's coins are in the player's own store";
  EXPECT_EQ(round["balance_after"], player.Balance());
  EXPECT_EQ(core::GameData::PlayerName, "Player") << "the bots' state never stays behind";
}

TEST_F(PracticeRoomTest, LeavingTheTableEndsTheRoomAndABadCountOpensNone) {
  platform::testing::LogCapture log;
  // 0 and 5 lie just outside the accepted range of 1 to 4. The log capture is created first so
  // that it sees the warnings.
  EXPECT_FALSE(multiplayer::PracticeRoomEntry::Open(engine, 0));
  EXPECT_FALSE(multiplayer::PracticeRoomEntry::Open(engine, 5));
  EXPECT_TRUE(log.Has(spdlog::level::warn, "1 to 4 bots"));
  EXPECT_EQ(Room(), nullptr);

  ASSERT_TRUE(multiplayer::PracticeRoomEntry::Open(engine, 4));
  ASSERT_TRUE(FramesUntil([&] { return Room() != nullptr && Room()->Bots() == 4; }, 1.0));
  ASSERT_TRUE(FramesUntil([&] { return Spawner().AllPlayers[4].Get() != nullptr; }, 5.0))
      << "the fourth bot sits";
  engine.LoadScene(core::SceneNames::kLevelScene);
  ASSERT_TRUE(FramesUntil([&] { return engine.Find("WifiNetworkManager") == nullptr; }, 1.0))
      << "the room outlived the table";
  EXPECT_TRUE(log.Has(spdlog::level::info, "practice room closed"));
  // Thirty more seconds give a leftover timer or message the chance to run; the level scene must
  // still be active afterwards.
  engine.Advance(30.0);  // nothing of the room is left to run
  EXPECT_EQ(engine.ActiveSceneName(), core::SceneNames::kLevelScene);
}

}  // namespace
}  // namespace sim

// A single-player table on a seeded engine, with the means to decide which cards the shoe
// gives: the wanted ids are swapped into the places the shoe's next draws will take, so
// rounds play out exactly as a test needs.
#pragma once

#include "core/GameData.h"
#include "core/SceneNames.h"
#include "engine/Engine.h"
#include "scenes/SinglePlayerTableScene.h"
#include "table/Card.h"
#include "table/CardManager.h"
#include "table/CardPlayer.h"
#include "table/CardSpawner.h"
#include "table/FairRoundCheck.h"
#include "table/PlayerManager.h"
#include "table/PlayercardHolder.h"
#include "table/ScoreController.h"
#include "table/UIController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace table::testing {

struct CardFace {
  core::TypeofCard suit;
  int rank;  // 1 ace ... 13 king
};

// Shorthand for tests that only care about ranks: spades of that rank.
inline CardFace Rank(int rank) { return {core::TypeofCard::Ispade, rank}; }

class SinglePlayerTableFixture : public ::testing::Test {
 protected:
  static constexpr std::uint64_t kSeed = 7;

  SinglePlayerTableFixture() {
    core::GameData::ResetToInitialValues();
    core::GameData::SelectedLevelData = {100, 10000000, core::LevelType::Novice};
    core::GameData::PlayerBalence = 100000;
    UIController::isInsuranceTaken = false;
    engine.SeedRandom(kSeed);
    scenes::RegisterSinglePlayerTable(engine);
    engine.LoadFirstScene(core::SceneNames::kBlackJackSinglePlayer);
    engine.Advance(1.5);  // the shoe is built, the player seated, the welcome routine done
  }

  CardManager& Deck() { return *engine.FindObjectOfType<CardManager>(); }
  CardSpawner& Spawner() { return *engine.FindObjectOfType<CardSpawner>(); }
  PlayerManager& Manager() { return *engine.FindObjectOfType<PlayerManager>(); }
  CardPlayer& Player() { return *Manager().OurPlayer.Get(); }
  CardPlayer& Dealer() { return *Spawner().CardDealer.Get(); }
  PlayercardHolder& PlayerHand(int index = 0) { return *Player().PlayerHands.at(index); }
  PlayercardHolder& DealerHand() { return *Dealer().PlayerHands.front(); }

  // The next draws of the shoe give these cards, in this order. A stacked round is not the
  // one the seeds give and fails the phone's check, so the check leaves the table here.
  void StackShoe(const std::vector<CardFace>& faces) {
    if (FairRoundCheck* check = engine.FindObjectOfType<FairRoundCheck>(); check != nullptr) {
      engine.Destroy(check->GetGameObject());
    }
    std::vector<int> ids;
    for (const CardFace& face : faces) {
      ids.push_back((static_cast<int>(face.suit) - 1) * CardManager::kRanksPerSuit + face.rank);
    }
    ASSERT_TRUE(Deck().StackNextDraws(ids)) << "no such card left to stack";
  }

  // Stakes `amount` on hand 0 as the chips would, then deals.
  void BetAndDeal(int amount) {
    CardPlayer& player = Player();
    player.PlayerBetAmount = player.ScoreCtrl->GetCoinsBetValue(amount, 2, 0, true);
    Spawner().StartAssembleCards();
  }

  engine::Engine engine;
};

}  // namespace table::testing

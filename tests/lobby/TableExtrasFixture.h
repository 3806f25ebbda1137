// The single-player table as the game builds it, with the lobby's pieces that sit at the
// table: the level bar with its level-up popup, and the seasonal bonus object handed to the
// player's controller. The shoe is seeded; the player is seated.
#pragma once

#include "core/GameData.h"
#include "core/SceneNames.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/SettableDateClock.h"
#include "engine/Text.h"
#include "lobby/GameLevelUI.h"
#include "lobby/LevelUpAlert.h"
#include "lobby/SeasonalBonus.h"
#include "presentation/GameAlert.h"
#include "scenes/SinglePlayerTableScene.h"
#include "table/CardPlayer.h"
#include "table/PlayerManager.h"
#include "table/UIController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace lobby::testing {

// The bar's full size, as the table's builder gives it.
inline constexpr engine::Vector3 kFullBar{1.0f, 1.0f, 1.0f};

class TableExtrasFixture : public ::testing::Test {
 protected:
  TableExtrasFixture() {
    core::GameData::ResetToInitialValues();
    core::GameData::SelectedLevelData = {100, 10000000, core::LevelType::Novice};
    core::GameData::PlayerBalence = 100000;
    table::UIController::isInsuranceTaken = false;
    engine.SetCalendar(std::make_unique<engine::SettableDateClock>(std::chrono::year{2025} /
                                                                   std::chrono::December / 24));
    engine.SeedRandom(7);
    engine.Preferences().SetInt("FirstTimePlayer", 1);
    engine.Preferences().SetInt("UserPlayed", 1);  // no welcome message in the way
    scenes::RegisterSinglePlayerTable(engine);
    EnterTable();
  }

  // A visit of the table: the scene is built afresh and the player seated.
  void EnterTable() {
    engine.LoadFirstScene(core::SceneNames::kBlackJackSinglePlayer);
    engine.Advance(1.5);
  }

  table::PlayerManager& Manager() { return *engine.FindObjectOfType<table::PlayerManager>(); }
  GameLevelUI& Level() { return *engine.FindObjectOfType<GameLevelUI>(true); }
  LevelUpAlert& LevelUpPopup() { return *engine.FindObjectOfType<LevelUpAlert>(true); }
  engine::GameObject& Seasonal() {
    return engine.FindObjectOfType<SeasonalBonus>(true)->GetGameObject();
  }
  int Balance() { return Manager().OurPlayer->COINBalence; }
  std::string AlertText() { return Manager().ALert->ShownText(); }
  int Stored(const char* key) { return engine.Preferences().GetInt(key); }

  engine::Engine engine;
};

}  // namespace lobby::testing

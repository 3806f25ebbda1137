// A headless lobby on an engine whose calendar the test sets: the lobby and the
// single-player table are registered, and a stand-in main menu, so the lobby's ways out
// have somewhere to go. Each StartLobbyOn is one lobby visit on the given day.
#pragma once

#include "core/GameData.h"
#include "core/SceneNames.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SettableDateClock.h"
#include "engine/Text.h"
#include "lobby/DailyBonusPopup.h"
#include "lobby/LevelController.h"
#include "lobby/PlayerProfile.h"
#include "presentation/GameAlert.h"
#include "scenes/LobbyScene.h"
#include "scenes/SinglePlayerTableScene.h"
#include "table/UIController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lobby::testing {

using namespace std::chrono;

inline constexpr const char* kMainMenu = "StartScene";

class LobbyFixture : public ::testing::Test {
 protected:
  LobbyFixture() {
    core::GameData::ResetToInitialValues();
    table::UIController::isInsuranceTaken = false;
    auto owned = std::make_unique<engine::SettableDateClock>(2025y / March / 10);
    calendar = owned.get();
    engine.SetCalendar(std::move(owned));
    engine.SeedRandom(7);
    scenes::RegisterLobby(engine);
    scenes::RegisterSinglePlayerTable(engine);
    engine.RegisterScene(kMainMenu, [](engine::Engine& built) { built.CreateObject("MainMenu"); });
    engine.LoadFirstScene(kMainMenu);
  }

  // One lobby visit: the lobby is loaded and has started (its daily check has run).
  void StartLobbyOn(year_month_day day) {
    calendar->Set(day);
    engine.LoadScene(core::SceneNames::kLevelScene);
    engine.Step(engine.FrameLength());  // the switch, at the end of this frame
    engine.Step(engine.FrameLength());  // the lobby's components start
    ASSERT_EQ(engine.ActiveSceneName(), core::SceneNames::kLevelScene);
  }

  // The daily state as a lobby start before this visit left it.
  void StoreStreak(year_month_day lastCounted, int streakDay, int shares) {
    engine::PreferenceStore& preferences = engine.Preferences();
    preferences.SetInt("GameStarted", 1);
    preferences.SetInt("CurrentYear", static_cast<int>(lastCounted.year()));
    preferences.SetInt("CurrentMonth", static_cast<int>(unsigned{lastCounted.month()}));
    preferences.SetInt("CurrentDate", static_cast<int>(unsigned{lastCounted.day()}));
    preferences.SetInt("GameDay", streakDay);
    preferences.SetInt("ShareCount", shares);
  }

  year_month_day StoredDate() {
    const engine::PreferenceStore& preferences = engine.Preferences();
    return year{preferences.GetInt("CurrentYear")} /
           month{static_cast<unsigned>(preferences.GetInt("CurrentMonth"))} /
           day{static_cast<unsigned>(preferences.GetInt("CurrentDate"))};
  }

  int Stored(const char* key) { return engine.Preferences().GetInt(key); }
  LevelController& Controller() { return *engine.FindObjectOfType<LevelController>(); }
  DailyBonusPopup& BonusPopup() { return *engine.FindObjectOfType<DailyBonusPopup>(true); }
  bool BonusShown() { return BonusPopup().GetGameObject().ActiveInHierarchy(); }
  std::string AlertText() { return Controller().Alert->ShownText(); }
  // The balance the lobby's profile panel shows.
  std::string BalanceShown() { return Controller().Playerpro->CoinBalence->GetText(); }
  // A control of the lobby by its object's name, shown or hidden.
  template <class T>
  T& Control(std::string_view name) {
    for (T* control : engine.FindObjectsOfType<T>(true)) {
      if (control->GetGameObject().Name() == name) {
        return *control;
      }
    }
    ADD_FAILURE() << "no control " << name;
    throw std::runtime_error("missing control");
  }

  engine::Engine engine;
  engine::SettableDateClock* calendar = nullptr;  // owned by the engine
};

}  // namespace lobby::testing

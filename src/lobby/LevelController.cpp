/*
 * Runs the lobby: it counts the day at the start, keeps the typed name, pays free coins and loads
 * the chosen table. Start lets SetDailyBonusStatus compare today with the stored date; a newly
 * counted day passes through CountDay, which fills GameDay before the popup reads it. LevelClicked
 * leaves the limits in GameData, picks a scene from the mode there and waits for the load in a
 * coroutine. Both coin methods end in GrantCoins.
 */
#include "lobby/LevelController.h"

#include "core/GameData.h"
#include "core/PreferenceKeys.h"
#include "core/SceneNames.h"
#include "engine/AppServices.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "lobby/AddCoins.h"
#include "lobby/DailyBonusPopup.h"
#include "lobby/PlayClip.h"
#include "lobby/PlayerProfile.h"
#include "lobby/UserProfileCreator.h"
#include "presentation/BasicPopup.h"
#include "presentation/GameAlert.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace lobby {

using core::GameData;
namespace chrono = std::chrono;

namespace {

// SetDate writes the same three keys, so the two must change together. A stored month or day of 0
// also gives a date that is not ok(), which SetDailyBonusStatus answers with a new streak.
chrono::year_month_day StoredDate(const engine::PreferenceStore& preferences) {
  // Out-of-range values (a store edited by hand) make a date that is not ok().
  return chrono::year{preferences.GetInt(core::PreferenceKeys::kCurrentYear)} /
         chrono::month{
             static_cast<unsigned>(preferences.GetInt(core::PreferenceKeys::kCurrentMonth))} /
         chrono::day{static_cast<unsigned>(preferences.GetInt(core::PreferenceKeys::kCurrentDate))};
}

// A stored 4 gives 5 and a negative value counts as 0, giving 1. The largest int stays as it is,
// because adding 1 to it would overflow.
int NextStreakDay(int storedDay) {
  return storedDay < std::numeric_limits<int>::max() ? std::max(storedDay, 0) + 1 : storedDay;
}

// The 0 for an unknown type makes GrantCoins return without touching the balance.
int FreeCoins(int freeType) {
  switch (freeType) {
    case 1:
      return 5000;
    case 2:
    case 3:
      return 1000;
    case 4:
      return 100000;
    default:
      return 0;
  }
}

}  // namespace

LevelController* LevelController::Rerence() {
  return engine::Engine::Current().SceneReference<LevelController>();
}

// --- Lobby start and the back key ----------------------------------------------------

void LevelController::Awake() {
  engine::Engine& engine = GetEngine();
  if (engine::GameObject* friends = engine.Find("FaceBookManager"); friends != nullptr) {
    FbMGR = *friends;
  }
  // The platform's dispatcher of the previous scene has no work in the lobby.
  if (engine::GameObject* dispatcher = engine.Find("MainThreadDispatcher"); dispatcher != nullptr) {
    engine.Destroy(*dispatcher);
  }
  GameData::InvitationStatus = 0;
}

void LevelController::Start() {
  GameData::PrivateRoomStatus = false;
  // This call has to come first: it sets the GameDay that ShowDailyBonus hands to the popup.
  if (SetDailyBonusStatus()) {
    ShowDailyBonus();
  }
  if (engine::InputField* field = NameInputField.Get(); field != nullptr) {
    // The stored name goes in before the listener is added, so this filling of the field cannot
    // reach KeepName.
    field->SetText(GetEngine().Preferences().GetString(core::PreferenceKeys::kUserName));
    field->AddChangeListener([this](const std::string& name) { KeepName(name); });
  }
}

void LevelController::KeepName(const std::string& name) {
  // Written first because ChosenName is handed only the engine, not the typed name.
  GetEngine().Preferences().SetString(core::PreferenceKeys::kUserName, name);
  GameData::PlayerName = UserProfileCreator::ChosenName(GetEngine());
  if (PlayerProfile* profile = Playerpro.Get(); profile != nullptr) {
    profile->ShowName();
  }
}

void LevelController::OnBackKey() {
  presentation::BasicPopup* quit = QuitPopup.Get();
  // While the question is open the back key does nothing; it neither closes nor reopens it.
  if (quit != nullptr && !quit->IsOpen()) {
    quit->SetObjectStatusTo(true);
  }
}

// --- Navigation ----------------------------------------------------------------------

void LevelController::BackToHome() {
  // The friends manager survives scene loads; the main menu makes a fresh one.
  if (engine::GameObject* friends = FbMGR.Get(); friends != nullptr) {
    GetEngine().Destroy(*friends);
  }
  GetEngine().LoadScene(core::SceneNames::kStartScene);
}

void LevelController::BackToLevel() { GetEngine().LoadScene(core::SceneNames::kLevelScene); }

void LevelController::ExitGame() { engine::AppServices::Of(GetEngine()).GetDevice().Quit(); }

// The name is taken by value so that the coroutine owns it across its waits; a reference could
// outlive the caller's string.
engine::Routine LevelController::LoadScene(std::string SceneName) {
  const auto load = GetEngine().LoadSceneAsync(SceneName);
  while (!load->IsDone()) {
    co_await engine::NextFrame{};
  }
}

// --- Tables --------------------------------------------------------------------------

void LevelController::LevelClicked(core::LevelData data) {
  PlayClip(GetGameObject(), ButtonSOund);
  GameData::SelectedLevelData = data;
  std::string scene = SinglePlayerScene;
  // The local-network flag counts only for Multiplayer. The other modes, None included, load the
  // single-player scene.
  if (GameData::CurrentGameType == core::GameType::Multiplayer) {
    scene = GameData::GamePlayWIthWifi ? MultiPlayerWifiScene : MultiPlayerScene;
  }
  StartCoroutine(LoadScene(std::move(scene)));
}

void LevelController::LoadPrivateRoom() { GameData::SelectedLevelData = kPrivateRoomLimits; }

void LevelController::GetChips(int FreeType) {
  const int amount = FreeCoins(FreeType);
  if (presentation::GameAlert* alert = Alert.Get(); alert != nullptr) {
    alert->ShowAlert("You have got " + std::to_string(amount) + " coins");
  }
  GrantCoins(amount);
}

void LevelController::GetChipsForReruiting(int count) {
  // Multiplied in 64 bits because 21,475 new players at 100,000 coins make 2,147,500,000, more
  // than a 32-bit int holds; the next line caps that at the largest int. A negative count becomes
  // 0 and pays nothing.
  const std::int64_t coins = static_cast<std::int64_t>(std::max(count, 0)) * kCoinsPerNewJoin;
  GrantCoins(static_cast<int>(std::min<std::int64_t>(coins, std::numeric_limits<int>::max())));
}

void LevelController::GrantCoins(int coins) {
  if (coins == 0) {
    return;
  }
  // A lobby without a profile panel still pays; there is just no balance to redraw.
  if (PlayerProfile* profile = Playerpro.Get(); profile != nullptr) {
    profile->GetmoreCoins(coins);
  } else {
    AddCoins(GetEngine(), coins);
  }
}

// --- Daily check ---------------------------------------------------------------------

bool LevelController::SetDailyBonusStatus() {
  engine::PreferenceStore& preferences = GetEngine().Preferences();
  const chrono::year_month_day today = GetEngine().Calendar().Today();
  // Checked before anything is written, so an invalid date uses up neither the first-start marker
  // nor the streak.
  if (!today.ok()) {
    engine::Log().warn("the calendar gives no valid date; the daily bonus waits");
    return false;
  }
  // Tested before the stored date is read: on the first start there is no counted day to compare
  // with, and the streak simply begins at 1.
  if (preferences.GetInt(core::PreferenceKeys::kGameStarted) == 0) {
    preferences.SetInt(core::PreferenceKeys::kGameStarted, 1);
    return CountDay(today, 1);
  }
  const chrono::year_month_day lastCounted = StoredDate(preferences);
  if (!lastCounted.ok()) {
    engine::Log().warn("the stored day of the daily bonus is no date; a new streak starts");
    return CountDay(today, 1);
  }
  // Whole calendar days, so month and year ends count like any other day.
  const auto daysSince = (chrono::sys_days{today} - chrono::sys_days{lastCounted}).count();
  // Read before CountDay overwrites it, since the next streak day is derived from it.
  const int storedDay = preferences.GetInt(core::PreferenceKeys::kGameDay);
  if (daysSince <= 0) {
    // Today is counted already, or the clock was set back: nothing changes.
    GameDay = storedDay;
    return false;
  }
  // With a stored day of 4, a start one day later gives 5, while a gap of two days or more goes
  // back to 1. From 31 December to 1 January is one day, so the streak goes on.
  return CountDay(today, daysSince == 1 ? NextStreakDay(storedDay) : 1);
}

// The one place where a day becomes counted. It returns true so that SetDailyBonusStatus can pass
// its result straight on.
bool LevelController::CountDay(chrono::year_month_day today, int streakDay) {
  engine::PreferenceStore& preferences = GetEngine().Preferences();
  GameDay = streakDay;
  // The counted day becomes the reference at once, so later starts on the same day see
  // it as counted whether or not the bonus was accepted.
  SetDate(today);
  preferences.SetInt(core::PreferenceKeys::kGameDay, GameDay);
  // Each newly counted day starts the number of shares from zero again.
  preferences.SetInt(core::PreferenceKeys::kShareCount, 0);
  return true;
}

void LevelController::SetDate(chrono::year_month_day date) {
  engine::PreferenceStore& preferences = GetEngine().Preferences();
  // The year converts to int directly, but month and day convert only to unsigned, hence their
  // double casts.
  preferences.SetInt(core::PreferenceKeys::kCurrentYear, static_cast<int>(date.year()));
  preferences.SetInt(core::PreferenceKeys::kCurrentMonth,
                     static_cast<int>(static_cast<unsigned>(date.month())));
  preferences.SetInt(core::PreferenceKeys::kCurrentDate,
                     static_cast<int>(static_cast<unsigned>(date.day())));
}

void LevelController::ShowDailyBonus() {
  if (DailyBonusPopup* popup = DailyBonus.Get(); popup != nullptr) {
    popup->ShowForDay(GameDay);
  }
}

}  // namespace lobby

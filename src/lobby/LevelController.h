// The lobby's controller ("LevelScene"): the daily check when the lobby starts (opening
// the daily bonus on a newly counted day), the table choice and the private-room limits,
// free coins granted in the lobby, the back key and the way back to the main menu. One
// per lobby scene, reached through Rerence(); it never outlives its scene.
#pragma once

#include "core/GameRecords.h"
#include "core/SceneNames.h"
#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/PerEngine.h"
#include "engine/Routine.h"
#include "engine/Weak.h"

#include <chrono>
#include <string>

namespace engine {
class GameObject;
class InputField;
}  // namespace engine

namespace presentation {
class BasicPopup;
class GameAlert;
}  // namespace presentation

namespace lobby {

class DailyBonusPopup;
class PlayerProfile;

class LevelController : public engine::Component {
 public:
  static constexpr core::LevelData kPrivateRoomLimits{10000, 100000000, core::LevelType::None};
  static constexpr int kCoinsPerNewJoin = 100000;

  static LevelController* Rerence();

  // Navigation.
  engine::Weak<presentation::BasicPopup> QuitPopup;  // opened by the back key
  engine::Weak<engine::GameObject> FbMGR;  // the friends manager's object, found when created
  engine::Weak<engine::InputField> NameInputField;

  // Tables.
  std::string SinglePlayerScene{core::SceneNames::kBlackJackSinglePlayer};
  std::string MultiPlayerScene{core::SceneNames::kBlackJackMultiplayer};
  std::string MultiPlayerWifiScene{core::SceneNames::kBlackJackWifiMultiplayer};  // local network
  engine::AudioClipRef ButtonSOund;
  engine::Weak<presentation::GameAlert> Alert;
  engine::Weak<PlayerProfile> Playerpro;  // the panel that shows the balance lobby grants change

  // Daily bonus.
  int GameDay = 0;  // the streak day of this lobby visit, 1 on a streak's first day
  engine::Weak<DailyBonusPopup> DailyBonus;

  void Awake() override;
  void Start() override;
  void OnBackKey() override;
  // Stores the typed name at once and shows it as the player's name everywhere.
  void KeepName(const std::string& name);

  void BackToHome();
  void BackToLevel();
  void ExitGame();  // asks the device to end the program
  // Loads the scene in the background and waits frame by frame until it is there.
  engine::Routine LoadScene(std::string SceneName);

  void LevelClicked(core::LevelData data);
  void LoadPrivateRoom();
  // Free type 1: 5000 coins, 2 and 3: 1000, 4: 100000, anything else nothing.
  void GetChips(int FreeType);
  void GetChipsForReruiting(int count);

  // Counts today against the last counted day; true when today is newly counted (the
  // first lobby start ever, the next calendar day, or a day after a gap).
  bool SetDailyBonusStatus();
  // Stores the date as the last counted day ("CurrentYear", "CurrentMonth", "CurrentDate").
  void SetDate(std::chrono::year_month_day date);

 private:
  bool CountDay(std::chrono::year_month_day today, int streakDay);
  void ShowDailyBonus();
  void GrantCoins(int coins);
};

}  // namespace lobby

/*
 * Prepares the session when the menu is created, then turns a menu choice into values in GameData,
 * a profile and a delayed load of SceneName. Each start method first calls TakeChoice, which
 * withdraws the automatic start and any waiting load, so the latest choice wins. The guest paths
 * end in SetUpProfile and LoadAfterButtonSound. The social-network starts set the mode and hide
 * the menu, but schedule no load themselves.
 */
#include "lobby/MainMenu.h"

#include "core/GameAmounts.h"
#include "core/GameData.h"
#include "core/PreferenceKeys.h"
#include "engine/AppServices.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RecordLog.h"
#include "engine/StoreBatch.h"
#include "lobby/AddCoins.h"
#include "lobby/UserProfileCreator.h"
#include "presentation/BasicPopup.h"

namespace lobby {
namespace {

using core::GameData;

// The no-argument load, named apart from the routine of the same name.
constexpr void (MainMenu::*kLoadLobby)() = &MainMenu::LoadScene;

}  // namespace

void MainMenu::Awake() {
  buttonAudio_ = GetGameObject().GetComponent<engine::AudioSource>();
  engine::AppServices::Of(GetEngine()).GetDevice().KeepScreenAwake(true);
  GrantFirstRunBalance(GetEngine());
  GameData::FacebookStarted = true;
}

// Static and given the engine, so that it also works without a menu, as when GameSceneManager has
// deleted the stored data.
void MainMenu::GrantFirstRunBalance(engine::Engine& game) {
  engine::PreferenceStore& preferences = game.Preferences();
  if (preferences.GetInt(core::PreferenceKeys::kFirstTimePlayer) == 0) {
    const engine::StoreBatch together(game);
    // A stored balance is the player's even without the marker (one set aside as unreadable,
    // a table opened before the menu): the first-run grant never replaces it.
    if (!preferences.HasKey(core::PreferenceKeys::kCoinsCount)) {
      preferences.SetInt(core::PreferenceKeys::kCoinsCount, core::GameAmounts::kFirstRunBalance);
      game.Records().Append(
          GrantEntry(core::GameAmounts::kFirstRunBalance, core::GameAmounts::kFirstRunBalance));
    }
    // Set even when an existing balance was kept, so later calls skip the whole block until the
    // preferences are deleted.
    preferences.SetInt(core::PreferenceKeys::kFirstTimePlayer, 1);
  }
}

void MainMenu::Start() {
  // Only the first opening arms the automatic start; when the menu is opened again the flag is set
  // and it waits for a choice.
  if (!GameData::MainMenuOpenedBefore) {
    Invoke(&MainMenu::StartSinglePlayer, kAutomaticStartDelay);
  }
  GameData::MainMenuOpenedBefore = true;
}

void MainMenu::StartSinglePlayer() {
  TakeChoice();
  GameData::CurrentGameType = core::GameType::SinglePlayer;
  SetUpProfile();
  LoadAfterButtonSound();
}

void MainMenu::StartMultiPlayer() {
  TakeChoice();
  PlayButtonSound();
  // Has to come before SetUpProfile; clearing the name, address and photo afterwards would wipe
  // whatever that call had set.
  ResetPlayerInfo();
  GameData::CurrentGameType = core::GameType::Multiplayer;
  GameData::GamePlayWIthWifi = false;
  SetUpProfile();
  LoadAfterButtonSound();
}

void MainMenu::StartMulitplayerWIthFaceBook() { StartWithSocialNetwork(false); }

void MainMenu::StartMulitplayerWIfiWIthFaceBook() { StartWithSocialNetwork(true); }

void MainMenu::StartMulitplayerWIthWifi() {
  TakeChoice();
  PlayButtonSound();
  GameData::CurrentGameType = core::GameType::Multiplayer;
  ResetPlayerInfo();
  if (engine::AppServices::Of(GetEngine()).GetDevice().IsInternetReachable()) {
    if (presentation::BasicPopup* popup = FbLoginPopup.Get(); popup != nullptr) {
      popup->SetObjectStatusTo(true);
      // Ends with the question open and no load scheduled; PlayWifiAsGuest is the step that
      // carries on without a login.
      return;
    }
    engine::Log().warn("MainMenu: no login question to show; playing as a guest");
  }
  PlayWifiAsGuest();
}

// Sets only the local-network flag and relies on StartMulitplayerWIthWifi having already chosen
// Multiplayer and cleared the player's data.
void MainMenu::PlayWifiAsGuest() {
  TakeChoice();
  GameData::GamePlayWIthWifi = true;
  SetUpProfile();
  LoadAfterButtonSound();
}

void MainMenu::ResetPlayerInfo() {
  GameData::PlayerName = std::string();
  GameData::ImgUrl = std::string();
  GameData::PlayerPhoto = nullptr;
}

void MainMenu::LoadScene() { GetEngine().LoadSceneAsync(SceneName); }

void MainMenu::FBLoadScene() { GetEngine().LoadScene(SceneName); }

// Waits a single frame after asking for the load, not until the load is done.
engine::Routine MainMenu::LoadScene(std::string sceneName) {
  GetEngine().LoadSceneAsync(sceneName);
  co_await engine::NextFrame{};
}

void MainMenu::SetObjectStatusTo(bool status) { GetGameObject().SetActive(status); }

void MainMenu::QuitButtonPressed() { engine::AppServices::Of(GetEngine()).GetDevice().Quit(); }

void MainMenu::TakeChoice() {
  CancelInvoke(&MainMenu::StartSinglePlayer);
  // A second press while the sound plays replaces the waiting load instead of adding another, and
  // the wait starts over.
  CancelInvoke(kLoadLobby);
}

void MainMenu::PlayButtonSound() {
  if (buttonAudio_ != nullptr && ButtonSOund != nullptr) {
    buttonAudio_->SetClip(ButtonSOund);
    buttonAudio_->Play();
  }
}

void MainMenu::SetUpProfile() {
  UserProfileCreator* profile = UserProfile.Get();
  if (profile == nullptr) {
    engine::Log().error("MainMenu: no profile creator; the profile stays as it was");
    return;
  }
  profile->SetUserProfile("", "");
}

// A clip of 0.3 s delays the load by 0.3 s so that it can be heard; without a clip the delay is 0.
// The length counts even when there is no audio source to play it.
void MainMenu::LoadAfterButtonSound() { Invoke(kLoadLobby, ButtonSoundLength()); }

double MainMenu::ButtonSoundLength() const {
  return ButtonSOund != nullptr ? ButtonSOund->length : 0.0;
}

void MainMenu::StartWithSocialNetwork(bool overWifi) {
  TakeChoice();
  // Set here for both social-network starts, so a value left from an earlier choice cannot decide
  // which kind of table is loaded.
  GameData::GamePlayWIthWifi = overWifi;
  PlayButtonSound();
  ResetPlayerInfo();
  GameData::CurrentGameType = core::GameType::Multiplayer;
  SetObjectStatusTo(false);
}

}  // namespace lobby

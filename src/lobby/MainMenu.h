// The main menu, "StartScene": it grants the first-run balance when it is created, lets the
// player choose single player, an online shared table or a local-network one, sets up the
// profile for that choice and loads the lobby once the button's sound has played. Left
// alone the first time it opens in a run, it chooses single player by itself 2 s later. Lives on
// the menu's object; it never loads a scene in the middle of a frame.
#pragma once

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Weak.h"

#include <string>

namespace engine {
class AudioSource;
class PreferenceStore;
}  // namespace engine

namespace presentation {
class BasicPopup;
}  // namespace presentation

namespace lobby {

class UserProfileCreator;

class MainMenu : public engine::Component {
 public:
  static constexpr double kAutomaticStartDelay = 2.0;  // seconds after the menu opens

  std::string SceneName;  // loaded once a mode is chosen: the lobby
  engine::Weak<UserProfileCreator> UserProfile;
  engine::AudioClipRef ButtonSOund;                     // its length delays the load after a choice
  engine::Weak<presentation::BasicPopup> FbLoginPopup;  // asks about logging in first

  // Stores the first-run balance unless it was granted before ("FirstTimePlayer").
  static void GrantFirstRunBalance(engine::Engine& game);
  // Keeps the screen awake, grants the first-run balance, marks the social start.
  void Awake() override;
  // Schedules the automatic single-player start, on the menu's first opening in the run.
  void Start() override;

  void StartSinglePlayer();
  void StartMultiPlayer();
  void StartMulitplayerWIthFaceBook();
  void StartMulitplayerWIfiWIthFaceBook();
  void StartMulitplayerWIthWifi();
  void PlayWifiAsGuest();
  void ResetPlayerInfo();
  // Background load of SceneName.
  void LoadScene();
  // Immediate load of SceneName.
  void FBLoadScene();
  // Starts a background load of the named scene and ends one frame later.
  engine::Routine LoadScene(std::string sceneName);
  void SetObjectStatusTo(bool status);
  void QuitButtonPressed();

 private:
  // Every choice of the player replaces the automatic start and any load already waiting,
  // so the latest choice is the one that loads.
  void TakeChoice();
  void PlayButtonSound();
  void SetUpProfile();
  void LoadAfterButtonSound();
  double ButtonSoundLength() const;  // seconds; 0 without a sound
  void StartWithSocialNetwork(bool overWifi);

  engine::AudioSource* buttonAudio_ = nullptr;  // on this object, when the scene gave one
};

}  // namespace lobby

// The social-network login and the profile picture kept between runs: signing in through the
// engine's SocialNetwork, fetching the first name and the square picture of the signed-in
// player, the picture and first name shared by every scene of the run, the saving of a
// delivered picture to the data folder and its restore when the component starts; after
// either it puts the name into the lobby's name field and presses the lobby's Play button
// when one is given. The game's one lives on a root that survives scene loads (Of); the
// shared values live for the whole run. It never reads or writes a file outside the data
// folder.
#pragma once

#include "engine/Component.h"
#include "engine/FileStore.h"
#include "engine/PerEngine.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "engine/Weak.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Button;
class InputField;
}  // namespace engine

namespace lobby {

struct SocialAnswer;

class FbScript : public engine::Component {
 public:
  static constexpr std::string_view kPictureFileName = "FacebookProfilePicture";
  static constexpr std::string_view kPictureExtension = ".png";
  static constexpr std::string_view kObjectName = "FbScript";
  static constexpr const char* kNamePath = "/me?fields=first_name";
  static constexpr const char* kPicturePath = "/me/picture?type=square&height=128&width=128";
  static constexpr int kPictureSide = 128;  // pixels of the square picture asked for

  static inline const engine::PerEngine<engine::SpriteRef>
      fbUserImg;  // the social-network picture, or null
  static inline const engine::PerEngine<std::string> fbUserName;  // the social-network first name

  engine::Weak<engine::Button> play_Btn;            // the lobby's Play button
  engine::Weak<engine::InputField> nameInputField;  // the lobby's name field

  // Told after a sign-in has been made or has failed: the error text, empty on success.
  std::function<void(const std::string& error)> LoginFinished;

  // The saved picture's file name in the data folder.
  static std::string PictureFile();
  // The engine's login, made on a root that survives scene loads on first use.
  static FbScript& Of(engine::Engine& engine);

  void Awake() override;
  void Start() override;

  // The social network is ready: asks for the profile when a login is held.
  void SetInit();
  void DealWithFBMenus(bool loggedIn);
  // Bound to the login button: opens the social network's sign-in.
  void FBlogin();
  void AuthCallBack(const std::string& error);
  void DisplayUsername(const SocialAnswer& result);
  void DisplayProfilePic(const SocialAnswer& result);
  // The social network's own screens hide the game (time stops) and show it again.
  void OnGameShown(bool shown);

  // Saves fbUserImg, just delivered by the social network, as the profile picture file.
  void SetImg();
  // Writes the picture's image as fileName + ".png" in the data folder, replacing any earlier
  // file, then puts fbUserName into the name field and presses Play. A picture without image
  // bytes is not saved (logged) and the lobby waits for the player.
  void WriteDataToFile(const engine::SpriteRef& picture, std::string_view fileName);
  // Looks for the saved picture among the data folder's files and loads the first one
  // found into fbUserImg; tells whether one was loaded.
  bool RecollectImageFromAssets(std::string_view fileName);
  // Loads the file into fbUserImg; false (logged) when it is no picture.
  bool LoadPlayerUI(const engine::FileStore::File& file);

 private:
  // Shows the signed-in player's name and picture on the scene's profile panels.
  void ShowSignedInPlayer();
  void ShowNameInField();        // the first name, once known, in the lobby's name field
  double shownTimeScale_ = 1.0;  // the game's time scale before a screen of the network hid it
  // Waits for the restored picture, then presses Play as the player would.
  engine::Routine RestoreSavedPicture();
};

}  // namespace lobby

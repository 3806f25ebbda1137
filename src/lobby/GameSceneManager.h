// The profile header of the menu and the lobby: the player's picture and name ("Guest" for
// nobody), with log-out, the privacy page and the settings' clearing of stored data. Lives
// on the header's object. It deletes only the saved profile picture, never another file.
#pragma once

#include "engine/Component.h"
#include "engine/Sprite.h"
#include "engine/Weak.h"

#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace presentation {
class GameAlert;
}  // namespace presentation

namespace lobby {

class GameSceneManager : public engine::Component {
 public:
  static constexpr const char* kGuestName = "Guest";

  engine::Weak<engine::Image> fbProfilePic;
  engine::Weak<engine::Text> fbName;
  engine::SpriteRef defaultFbProfilePic;        // shown when nobody is logged in
  engine::Weak<engine::GameObject> fbPopup;     // asks to confirm the log-out
  std::string PrivacyPolicyAddress;             // the operator's page; nothing opens while empty
  engine::Weak<presentation::GameAlert> Alert;  // says what a deletion did

  // Shows the social-network picture if there is one, and the stored name or "Guest".
  void Start() override { ShowPlayer(); }
  void ShowPlayer();
  void PrivacyPolicyBtnPressed();
  // Asks to confirm, when someone is logged in.
  void FbLogOutButtonPressed();
  // Resets the header, forgets the stored name and picture and signs out of the network.
  void FbLogOut();
  void DeleteFile();
  // Deletes every stored preference and the hand history, grants the first-run balance
  // again (the player starts afresh, not with nothing) and says so on the alert line.
  void DeleteAllPlayerPrefab();
};

}  // namespace lobby

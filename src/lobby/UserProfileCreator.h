// Sets up the local player's profile in the shared game state when a game mode is chosen:
// the picture (a built-in avatar by number, or one downloaded by address), the name, and the
// stored balance and counters. Lives on a main-menu object; the avatar list is set by the
// scene. It never blocks on a download: the picture arrives later, or never.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"

#include <string>
#include <vector>

namespace engine {
class Engine;
}  // namespace engine

namespace lobby {

class UserProfileCreator : public engine::Component {
 public:
  // Avatar number n (1-based) is entry n - 1. Kept to at most 9 entries by the scene, so
  // every stored avatar number is one digit and never passes for an address.
  std::vector<engine::SpriteRef> Avatars;

  // An empty reference uses the stored avatar ("AVTINDEX"); one character is an avatar
  // number; anything longer is an address to download from. An empty name becomes the
  // player's chosen name (ChosenName).
  void SetUserProfile(const std::string& imageReference, std::string name);
  // The name the player typed in the lobby ("UserName"), else the device's name, else
  // "Guest".
  static std::string ChosenName(engine::Engine& engine);
  // Avatar `number`; 0, or a number the list does not have, picks one at random and
  // stores its number under "AVTINDEX". Null when there are no avatars.
  engine::SpriteRef GetAvatar(int number);
  // Downloads the picture into the player's photo; a failure leaves the photo as it was.
  engine::Routine GetUserProfileImage(std::string address);

 private:
  bool IsAvatarNumber(int number) const;
};

}  // namespace lobby

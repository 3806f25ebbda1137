// The lobby's panel of the local player: picture, name and balance from the shared game
// state, downloading the picture when none has arrived yet, and coins added to the balance.
// Lives on the panel's object; the panel's elements are set by the scene.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "engine/Weak.h"

#include <string>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace lobby {

class PlayerProfile : public engine::Component {
 public:
  engine::Weak<engine::Image> playerImage;
  engine::Weak<engine::Text> PlayerName;
  engine::Weak<engine::Text> CoinBalence;

  void Start() override;
  void SetPlayerInfo();
  void ShowName();  // the shared game state's player name
  // Adds to the balance (saturating at the ends of the int range), stores it and shows it.
  void GetmoreCoins(int coins);
  // As the profile set-up's download, and shows the picture once it arrives.
  engine::Routine GetUserProfileImage(std::string address);

 private:
  void ShowPicture(engine::SpriteRef picture);
  void ShowBalance();
};

}  // namespace lobby

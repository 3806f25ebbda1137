// The player popup of a shared table, opened by tapping a player's information panel: the
// player's picture, name, balance, level and statistics. For another player, while the local
// player sits, it offers the gift button (which aims the gift popup at that seat) and a
// button that mutes that player's chat and emotions on this phone for the rest of the run.
// One per table scene, on the object named "PlayerProperties".
#pragma once

#include "engine/Component.h"
#include "engine/Sprite.h"
#include "engine/Weak.h"

#include <string>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace social {

class GiftButton;
class GiftPopup;

class PlayerProperties : public engine::Component {
 public:
  engine::Weak<engine::GameObject> Popup;
  engine::Weak<engine::Image> PlayerPhoto;
  engine::Weak<engine::Text> PlayerName;
  engine::Weak<engine::Text> PlayerBalence;
  engine::Weak<engine::Text> gameLevel;
  engine::Weak<engine::Text> TotalPlays;
  engine::Weak<engine::Text> CurrentPlays;
  engine::Weak<GiftButton> giftButton;
  engine::Weak<GiftPopup> Gift_Popup;
  engine::Weak<engine::Button> MuteButton;  // beside the gift button, for other players
  engine::Weak<engine::Text> MuteLabel;

  void Start() override;  // hidden
  void ShowPlayerProperties(const engine::SpriteRef& photo, const std::string& Name,
                            const std::string& Balence, bool localPlayer, int TotalGames,
                            int TotalWin, int SeatID);
  void SetobjectStatusTo(bool status);
  // Mutes the shown player, or lets it be heard again.
  void ToggleMute();
  const std::string& ShownName() const { return shownName_; }

 private:
  void ShowMuteState(bool offered);

  std::string shownName_;
};

}  // namespace social

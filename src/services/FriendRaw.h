// One row of the friends page of the friends popup: the friend's picture and name, and the
// button that invites the friend to the private room the player is in (shown only there).
// Made from the popup's row template; lives on the row's own object.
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

namespace services {

class FriendRaw : public engine::Component {
 public:
  engine::Weak<engine::Image> PlayerPhoto;
  engine::Weak<engine::Text> PlayerNameText;
  engine::Weak<engine::Button> InviteButton;

  // A null photo leaves the row's default picture.
  void SetplayerDetails(const engine::SpriteRef& photo, std::string name);
  void SetObjectStatusTo(bool status);
};

}  // namespace services

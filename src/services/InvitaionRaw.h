// One row of the invitations page of the friends popup: who invites, their picture, the
// private room they invite to, and the row's accept button. Made from the popup's row
// template; lives on the row's own object.
#pragma once

#include "engine/Component.h"
#include "engine/Sprite.h"
#include "engine/Weak.h"

#include <string>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace services {

class AcceptInvitationButton;

class InvitaionRaw : public engine::Component {
 public:
  engine::Weak<engine::Image> PlayerPhoto;
  engine::Weak<engine::Text> PlayerNameText;
  engine::Weak<engine::Text> RoomIDText;
  engine::Weak<AcceptInvitationButton> Button;

  // A null photo leaves the row's default picture.
  void SetplayerDetails(std::string name, const engine::SpriteRef& photo, std::string roomId);
  void SetObjectStatusTo(bool status);
  void SelfDestroy();
};

}  // namespace services

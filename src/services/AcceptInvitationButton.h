// The accept button of one invitation row: pressing it accepts that row's invitation through
// the friends popup. Lives on the button's object, beside its Button.
#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"

namespace engine {
class Button;
}  // namespace engine

namespace services {

class FBFriendsList;

class AcceptInvitationButton : public engine::Component {
 public:
  engine::Weak<engine::Button> AcceptButton;  // its own button, looked up when it starts
  int ButtonID = 0;                           // the row's index in the invitation list
  engine::Weak<FBFriendsList> FbList;

  void Start() override;
  void AcceptInvitation();
};

}  // namespace services

/*
 * Passes a press of the row's button on to the friends popup, together with the row's index.
 */
#include "services/AcceptInvitationButton.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "services/FBFriendsList.h"

namespace services {

void AcceptInvitationButton::Start() {
  engine::Button* button = GetGameObject().GetComponent<engine::Button>();
  if (button == nullptr) {
    return;
  }
  AcceptButton = *button;
  // The listener holds a weak handle, so a press that comes after this component is gone does
  // nothing.
  button->AddListener([handle = engine::Weak<AcceptInvitationButton>(*this)] {
    if (AcceptInvitationButton* live = handle.Get(); live != nullptr) {
      live->AcceptInvitation();
    }
  });
}

void AcceptInvitationButton::AcceptInvitation() {
  if (FBFriendsList* list = FbList.Get(); list != nullptr) {
    list->InvitationAccepted(ButtonID);
  }
}

}  // namespace services

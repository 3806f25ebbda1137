/*
 * Start hides the button's object when core::GameData::PrivateRoomStatus is false, and otherwise
 * leaves it untouched.
 */
#include "multiplayer/PrivateRoomInviteButton.h"

#include "core/GameData.h"
#include "engine/GameObject.h"

namespace multiplayer {

void PrivateRoomInviteButton::Start() {
  if (!core::GameData::PrivateRoomStatus) {
    GetGameObject().SetActive(false);
  }
}

}  // namespace multiplayer

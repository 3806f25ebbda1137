/*
 * Shows or hides a room button by switching its whole object.
 */
#include "multiplayer/WifiButton.h"

#include "engine/GameObject.h"

namespace multiplayer {

void WifiButton::SetButtonStatusTo(bool status) { GetGameObject().SetActive(status); }

}  // namespace multiplayer

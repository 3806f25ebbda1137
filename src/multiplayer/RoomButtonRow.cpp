/*
 * Fills one lobby row's labels and passes on its object's place, size and visibility.
 * SetRoomButtonRow builds the texts and Show writes them, skipping a label that no longer exists.
 */
#include "multiplayer/RoomButtonRow.h"

#include "engine/GameObject.h"
#include "engine/Text.h"

#include <string>

namespace multiplayer {
namespace {

// The weak reference is resolved at each call, so a destroyed label is passed over and the others
// still update.
void Show(const engine::Weak<engine::Text>& label, std::string text) {
  if (engine::Text* shown = label.Get(); shown != nullptr) {
    shown->SetText(std::move(text));
  }
}

}  // namespace

void RoomButtonRow::SetRoomButtonRow(int Index, const std::string& /*GameName*/, int PlayerCount,
                                     int /*PlayerLimit*/, const std::vector<std::string>& PlayerIP,
                                     const std::string& Comment) {
  // Index counts from 0, so index 0 is shown as "Server 1".
  Show(GameNameLabel, "Server " + std::to_string(Index + 1));
  Show(ConnectedPlayersLabel, std::to_string(PlayerCount) + "/5");
  std::string addresses;
  for (const std::string& address : PlayerIP) {
    addresses += address;
  }
  Show(PlayerIPLabel, std::move(addresses));
  Show(ServerplayerName, Comment);
}

engine::Transform& RoomButtonRow::GetRectTransform() const {
  return GetGameObject().GetTransform();
}

// The position is relative to the parent object, not to the scene.
engine::Vector3 RoomButtonRow::GetRectPosition() const {
  return GetRectTransform().LocalPosition();
}

engine::Vector3 RoomButtonRow::GetRectSize() const { return GetRectTransform().LocalScale(); }

void RoomButtonRow::SetObjectStatusTo(bool status) { GetGameObject().SetActive(status); }

}  // namespace multiplayer

/*
 * Shows the rooms it is given as a column of rows built from a template. Each ShowRooms call
 * removes the rows of the previous one and builds new ones, using the scale that Start took from
 * the screen. RowsCreated holds weak references to the rows on show, which is how the next call
 * finds what to remove.
 */
#include "multiplayer/HostListPopup.h"

#include "engine/GameObject.h"
#include "multiplayer/JoinButton.h"
#include "multiplayer/RoomButtonRow.h"

namespace multiplayer {

void HostListPopup::Start() {
  GUIdiff = GetEngine().GetScreen().ScaleFactor();
  GetGameObject().SetActive(false);
}

void HostListPopup::SetPopupStatusTo(bool status) {
  GetGameObject().SetActive(status);
  if (status) {
    GetGameObject().SetAsLastSibling();
  }
}

bool HostListPopup::IsShown() const { return GetGameObject().ActiveSelf(); }

const std::vector<engine::Weak<RoomButtonRow>>& HostListPopup::ShowRooms(
    const std::vector<Room>& rooms) {
  RemoveRows();
  float y = 0.0f;
  for (std::size_t i = 0; i < rooms.size(); ++i) {
    engine::GameObject& object = GetEngine().Instantiate(DummyButtonRow, Content.Get());
    auto* row = object.GetComponent<RoomButtonRow>();
    if (row == nullptr) {
      // Skipped before y moves, so the next row leaves no gap; its number still follows its place
      // in `rooms`.
      continue;
    }
    const Room& room = rooms[i];
    row->SetRoomButtonRow(static_cast<int>(i), room.gameName, room.playerCount, room.playerLimit,
                          room.playerIP, room.comment);
    if (JoinButton* join = row->Join_button.Get(); join != nullptr) {
      // LanRoom::RefreshRooms passes the rooms in the order of its own list, so this index fits
      // LanRoom::JoinHeardRoom.
      join->JoinButtonID = static_cast<int>(i);
    }
    engine::Transform& place = row->GetRectTransform();
    place.SetLocalPosition({0.0f, y, 0.0f});
    // y falls by one scaled step per row: at a scale of 1.5 the rows stand at 0, -67.5 and -135.
    y -= (RowHeight + YPadding) * GUIdiff;
    RowsCreated.emplace_back(*row);
  }
  return RowsCreated;
}

// Hidden at once and destroyed at the end of the frame, so a new list never shows an old row.
void HostListPopup::RemoveRows() {
  for (const engine::Weak<RoomButtonRow>& row : RowsCreated) {
    // A row that was already destroyed elsewhere gives null here and is passed over.
    if (RoomButtonRow* shown = row.Get(); shown != nullptr) {
      shown->SetObjectStatusTo(false);
      GetEngine().Destroy(shown->GetGameObject());
    }
  }
  RowsCreated.clear();
}

}  // namespace multiplayer

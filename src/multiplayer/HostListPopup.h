// The local-network lobby's list of rooms found: rows made from a template, stacked down the
// scrolling content with steps scaled by the screen. Hidden when the scene starts; the room
// search fills it with one row per room it heard, newly each time, and hides it once a room
// is chosen.
#pragma once

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Weak.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}  // namespace engine

namespace multiplayer {

class RoomButtonRow;

class HostListPopup : public engine::Component {
 public:
  engine::Template DummyButtonRow;  // builds one row with its RoomButtonRow
  std::vector<engine::Weak<RoomButtonRow>> RowsCreated;
  float GUIdiff = 1.0f;     // screen width / 800, taken when the list starts
  float RowHeight = 40.0f;  // of one row, before scaling
  float YPadding = 5.0f;    // between two rows, before scaling
  engine::Weak<engine::GameObject> Content;

  void Start() override;
  void SetPopupStatusTo(bool status);

  // One room to show: what `RoomButtonRow::SetRoomButtonRow` is given.
  struct Room {
    std::string gameName;
    int playerCount = 0;
    int playerLimit = 5;
    std::vector<std::string> playerIP;
    std::string comment;
  };
  // Replaces the rows with one per room, in order, each join button naming its row; returns
  // the rows made.
  const std::vector<engine::Weak<RoomButtonRow>>& ShowRooms(const std::vector<Room>& rooms);
  bool IsShown() const;

 private:
  void RemoveRows();
};

}  // namespace multiplayer

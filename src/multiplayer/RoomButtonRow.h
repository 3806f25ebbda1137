// One room in the local-network lobby's list: the room's number, how many players sit there,
// the phones' addresses and the host's note, with the row's join button. Lives on the row's
// own object, made from the list's row template; it only shows what it is given.
#pragma once

#include "engine/Component.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"

#include <string>
#include <vector>

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace multiplayer {

class JoinButton;

class RoomButtonRow : public engine::Component {
 public:
  engine::Weak<engine::Text> GameNameLabel;
  engine::Weak<engine::Text> ConnectedPlayersLabel;
  engine::Weak<engine::Text> PlayerIPLabel;
  engine::Weak<engine::Text> ServerplayerName;
  engine::Weak<JoinButton> Join_button;

  // "Server " and the row's number from 1, the players of five seats, the addresses run
  // together, and the note; `GameName` and `PlayerLimit` are not shown.
  void SetRoomButtonRow(int Index, const std::string& GameName, int PlayerCount, int PlayerLimit,
                        const std::vector<std::string>& PlayerIP, const std::string& Comment);
  // The row's rectangle is its object's transform: the scale is the rectangle's size.
  engine::Transform& GetRectTransform() const;
  engine::Vector3 GetRectPosition() const;
  engine::Vector3 GetRectSize() const;
  void SetObjectStatusTo(bool status);
};

}  // namespace multiplayer

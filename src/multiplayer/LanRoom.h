// The local network under the shared table: creating a room (a TCP hub that phones join and
// a beacon that announces it), looking for rooms (the beacons heard, shown in the lobby's room
// list), and joining one (a TCP link, found by its beacon or typed). Lives on the local-network
// controller's object, so it survives the load of the table; the controller runs the table over
// the hub or the link this hands it, and polls them itself. Its own per-frame work is the
// beacon and the room list, which run in real time whatever the game's clock does.
#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"
#include "net/RoomAddress.h"
#include "net/RoomBeacon.h"
#include "net/RoomList.h"
#include "net/TcpHub.h"
#include "net/TcpLink.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace multiplayer {

class HostListPopup;

class LanRoom : public engine::Component {
 public:
  struct Settings {
    std::uint16_t roomPort = 47800;
    std::uint16_t beaconPort = 47801;
    std::string listenAddress = "0.0.0.0";
    std::string beaconDestination = "255.255.255.255";
    std::string roomName;    // shown to phones looking for rooms
    double clockRate = 1.0;  // the room's game clock against real time, for every phone
  };

  Settings RoomSettings;                   // the ports and beacon address, from the settings
  engine::Weak<HostListPopup> RoomsPopup;  // filled with the rooms heard while searching

  // ---- Hosting.
  // Opens the room; an empty text on success, else why it could not be opened.
  std::string OpenRoom(const Settings& settings, std::function<int()> playersSeated);
  net::TcpHub* Hub() const { return hub_.get(); }

  // ---- Looking for rooms.
  // Starts listening for beacons on `beaconPort`; an empty text on success, else why not.
  std::string StartSearch(std::uint16_t beaconPort);
  void StopSearch();
  // The port the search listens on (0 when not searching).
  std::uint16_t SearchPort() const { return search_ ? search_->Port() : 0; }
  const std::vector<net::HeardRoom>& RoomsHeard() const { return shown_; }

  // ---- Joining. The link starts connecting when the controller opens it.
  net::TcpLink& JoinRoom(const net::RoomAddress& address);
  // Joins the room shown in row `index`; nothing when there is no such row.
  net::TcpLink* JoinHeardRoom(int index);
  net::TcpLink* Link() const { return link_.get(); }
  // The token of the last room joined; a later join of the same room presents it.
  const std::string& ResumeToken() const;

  // Ends the room or the link and the search.
  void Close();

  void Update() override;
  void OnDestroy() override;

 private:
  void Announce();
  void RefreshRooms();

  Settings settings_;
  std::function<int()> playersSeated_;
  std::unique_ptr<net::TcpHub> hub_;
  std::unique_ptr<net::RoomBeacon> beacon_;
  int announcedPlayers_ = -1;
  std::unique_ptr<net::RoomList> search_;
  std::vector<net::HeardRoom> shown_;
  std::unique_ptr<net::TcpLink> link_;
  std::optional<net::RoomAddress> joined_;
  std::string resumeToken_;
};

}  // namespace multiplayer

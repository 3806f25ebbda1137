// The rooms a phone hears on the local network: it listens for the hosts' beacons and keeps
// each room, known by the address the datagram came from and the port it names, for as long
// as its beacon keeps coming; a room not heard for a few seconds is gone from the list.
// Datagrams that are not announcements are ignored. Runs on the thread that calls Poll.
#pragma once

#include "net/Clock.h"
#include "net/RoomAnnouncement.h"

#include <asio.hpp>

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace net {

struct HeardRoom {
  std::string address;  // the host's address, from the datagram
  RoomAnnouncement announcement;
};

struct RoomListOptions {
  std::string address = "0.0.0.0";  // where to listen
  std::uint16_t port = 0;           // the beacons' port; 0 picks a free one
  std::chrono::steady_clock::duration freshness = std::chrono::seconds(3);
  int protocolVersion = kProtocolVersion;  // rooms of another version are left out
  SteadyClock clock = RealSteadyClock();
};

class RoomList {
 public:
  struct Opened {
    std::unique_ptr<RoomList> list;  // empty when the port could not be listened on
    std::string error;
  };

  static Opened Listen(RoomListOptions options);

  // Reads every beacon that arrived.
  void Poll();
  // The rooms heard within the freshness, in order of address and port.
  std::vector<HeardRoom> Rooms() const;
  std::uint16_t Port() const { return port_; }

 private:
  explicit RoomList(RoomListOptions options);

  struct Entry {
    RoomAnnouncement announcement;
    SteadyTime heard;
  };

  RoomListOptions options_;
  asio::io_context io_;  // first, so that it outlives the socket
  asio::ip::udp::socket socket_;
  std::uint16_t port_ = 0;
  std::array<char, RoomAnnouncement::kMaxDatagramBytes + 1> buffer_{};
  std::map<std::pair<std::string, std::uint16_t>, Entry> rooms_;
};

}  // namespace net

// The hosting phone's announcement of its room on the local network: a small UDP broadcast
// datagram sent once a second, so that phones looking for rooms hear it. Sending never
// blocks; a datagram the network will not take is skipped and the next one tried on time.
#pragma once

#include "net/Clock.h"
#include "net/RoomAnnouncement.h"

#include <asio.hpp>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace net {

struct RoomBeaconOptions {
  std::uint16_t port = 0;                       // where rooms are listened for
  std::string destination = "255.255.255.255";  // the broadcast address
  std::chrono::steady_clock::duration interval = std::chrono::seconds(1);
  SteadyClock clock = RealSteadyClock();
};

class RoomBeacon {
 public:
  struct Opened {
    std::unique_ptr<RoomBeacon> beacon;  // empty when no datagram socket could be made
    std::string error;
  };

  static Opened Open(RoomBeaconOptions options);

  // What the next datagrams say; the first goes out at the next Poll.
  void Announce(RoomAnnouncement announcement);
  // Sends the announcement when it is due.
  void Poll();

 private:
  RoomBeacon(RoomBeaconOptions options, asio::ip::udp::endpoint destination);

  RoomBeaconOptions options_;
  asio::io_context io_;  // first, so that it outlives the socket
  asio::ip::udp::socket socket_;
  asio::ip::udp::endpoint destination_;
  std::string datagram_;
  std::optional<SteadyTime> lastSent_;
};

}  // namespace net

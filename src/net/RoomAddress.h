// Where a room is, as a player types it: "HOST:PORT", "HOST" alone (the room port of the
// settings), or "[IPv6]:PORT". Refuses what cannot be an address and port, with the reason.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace net {

struct RoomAddress {
  std::string host;
  std::uint16_t port = 0;

  struct Parsed;
  static Parsed Parse(std::string_view typed, std::uint16_t defaultPort);
};

struct RoomAddress::Parsed {
  std::optional<RoomAddress> address;
  std::string error;  // why it was refused, for the player
};

}  // namespace net

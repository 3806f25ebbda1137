// What a hosting phone's beacon says about its room, one datagram at a time: the room's name,
// the TCP port to join on, how many players sit there of how many seats, and the network
// version it speaks. Where the room is comes from the datagram's sender, never from the text.
#pragma once

#include "net/Greeting.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace net {

struct RoomAnnouncement {
  static constexpr std::size_t kMaxDatagramBytes = 512;
  static constexpr std::size_t kMaxNameBytes = 64;

  std::string name;
  std::uint16_t port = 0;
  int players = 0;
  int seats = 0;
  int version = kProtocolVersion;

  std::string ToText() const;
  // The announcement in a datagram, or nothing when it is not one of ours or is out of range.
  static std::optional<RoomAnnouncement> Parse(std::string_view datagram);
};

}  // namespace net

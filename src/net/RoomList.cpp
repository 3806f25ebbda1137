/*
 * Collects room announcements from a UDP socket into a map that Poll refreshes and Rooms reads.
 * Both use the same limit of freshness, so a room heard exactly that long ago still counts.
 */
#include "net/RoomList.h"

#include <fmt/format.h>

namespace net {

RoomList::Opened RoomList::Listen(RoomListOptions options) {
  std::unique_ptr<RoomList> list(new RoomList(std::move(options)));
  asio::error_code error;
  const auto address = asio::ip::make_address_v4(list->options_.address, error);
  if (error) {
    return {nullptr, fmt::format("\"{}\" is not a network address", list->options_.address)};
  }
  const asio::ip::udp::endpoint endpoint(address, list->options_.port);
  list->socket_.open(asio::ip::udp::v4(), error);
  // Several games on one machine all hear the beacons.
  if (!error) {
    // Must be set before bind, or a second listener on the port would be turned away.
    list->socket_.set_option(asio::socket_base::reuse_address(true), error);
  }
  if (!error) {
    list->socket_.bind(endpoint, error);
  }
  if (!error) {
    list->socket_.non_blocking(true, error);
  }
  if (error) {
    return {nullptr, fmt::format("could not listen for rooms on port {}: {}", list->options_.port,
                                 error.message())};
  }
  // Asked from the socket because a configured port of 0 lets the system choose.
  list->port_ = list->socket_.local_endpoint().port();
  return {std::move(list), {}};
}

RoomList::RoomList(RoomListOptions options) : options_(std::move(options)), socket_(io_) {}

void RoomList::Poll() {
  const SteadyTime now = options_.clock();
  for (;;) {
    asio::ip::udp::endpoint sender;
    asio::error_code error;
    // The buffer is one byte larger than the largest announcement, so an overlong datagram cut to
    // fit still measures 513 bytes and Parse refuses it.
    const std::size_t read = socket_.receive_from(asio::buffer(buffer_), sender, 0, error);
    if (error) {
      break;  // nothing more waiting (or a transient error: try again next time)
    }
    const auto announcement = RoomAnnouncement::Parse(std::string_view(buffer_.data(), read));
    if (!announcement || announcement->version != options_.protocolVersion) {
      continue;
    }
    // A repeated beacon overwrites its entry and renews the time; two rooms at one address stay
    // apart by their ports.
    rooms_[{sender.address().to_string(), announcement->port}] = Entry{*announcement, now};
  }
  std::erase_if(rooms_, [this, now](const auto& room) {
    return now - room.second.heard > options_.freshness;
  });
}

std::vector<HeardRoom> RoomList::Rooms() const {
  const SteadyTime now = options_.clock();
  std::vector<HeardRoom> rooms;
  for (const auto& [where, entry] : rooms_) {
    if (now - entry.heard <= options_.freshness) {
      rooms.push_back({where.first, entry.announcement});
    }
  }
  return rooms;
}

}  // namespace net

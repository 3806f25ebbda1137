/*
 * Sends the current announcement as a UDP datagram whenever the interval has passed at a Poll.
 * Open prepares the socket, Announce sets the text, and Poll does the sending, so nothing leaves
 * without regular polls.
 */
#include "net/RoomBeacon.h"

#include "engine/Log.h"

#include <fmt/format.h>

#include <utility>

namespace net {

RoomBeacon::Opened RoomBeacon::Open(RoomBeaconOptions options) {
  asio::error_code error;
  const auto address = asio::ip::make_address_v4(options.destination, error);
  if (error) {
    return {nullptr, fmt::format("\"{}\" is not a broadcast address", options.destination)};
  }
  // Reads the port before options is moved from on the next line.
  const asio::ip::udp::endpoint destination(address, options.port);
  std::unique_ptr<RoomBeacon> beacon(new RoomBeacon(std::move(options), destination));
  beacon->socket_.open(asio::ip::udp::v4(), error);
  if (!error) {
    // Systems refuse to send to a broadcast address unless the socket has this option.
    beacon->socket_.set_option(asio::socket_base::broadcast(true), error);
  }
  if (!error) {
    beacon->socket_.non_blocking(true, error);
  }
  if (error) {
    return {nullptr, fmt::format("could not announce the room: {}", error.message())};
  }
  return {std::move(beacon), {}};
}

RoomBeacon::RoomBeacon(RoomBeaconOptions options, asio::ip::udp::endpoint destination)
    : options_(std::move(options)), socket_(io_), destination_(destination) {}

void RoomBeacon::Announce(RoomAnnouncement announcement) {
  datagram_ = announcement.ToText();
  // Forgetting the last send makes changed text due at once instead of after the rest of the
  // interval.
  lastSent_.reset();
}

void RoomBeacon::Poll() {
  const SteadyTime now = options_.clock();
  if (datagram_.empty() || (lastSent_ && now - *lastSent_ < options_.interval)) {
    return;
  }
  // Noted before the send, so a failed one also waits a full interval rather than being retried at
  // each Poll.
  lastSent_ = now;
  asio::error_code error;
  socket_.send_to(asio::buffer(datagram_), destination_, 0, error);
  if (error) {
    engine::Log().debug("the room's beacon was not sent: {}", error.message());
  }
}

}  // namespace net

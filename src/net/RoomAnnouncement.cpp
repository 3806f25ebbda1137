/*
 * Turns an announcement into one line of JSON and back. Reading treats the datagram as untrusted
 * input: wrong size, type, marker or range yields nothing rather than an exception, and members it
 * does not know are ignored.
 */
#include "net/RoomAnnouncement.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace net {
namespace {

using Json = nlohmann::json;

// Written by ToText and required by Parse, so hosts and listeners must agree on it.
constexpr const char* kMarker = "blackjack-room";
constexpr std::int64_t kMaxSeats = 100;

// The integer member `key` when it lies within [low, high].
std::optional<std::int64_t> Integer(const Json& document, const char* key, std::int64_t low,
                                    std::int64_t high) {
  const auto found = document.find(key);
  if (found == document.end() || !found->is_number_integer()) {
    return std::nullopt;
  }
  const auto value = found->get<std::int64_t>();
  if (value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::string RoomAnnouncement::ToText() const {
  // The replace handler swaps invalid UTF-8 in the name for a replacement character; the default
  // handler would throw.
  return Json{{"beacon", kMarker}, {"version", version}, {"name", name},
              {"port", port},      {"players", players}, {"seats", seats}}
      .dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<RoomAnnouncement> RoomAnnouncement::Parse(std::string_view datagram) {
  if (datagram.size() > kMaxDatagramBytes) {
    return std::nullopt;
  }
  // With exceptions turned off, malformed text gives a discarded value, which is not an object.
  // That test must come first, because value() throws on anything else.
  const Json document = Json::parse(datagram, nullptr, false);
  if (!document.is_object() || document.value("beacon", Json()) != kMarker) {
    return std::nullopt;
  }
  const auto name = document.find("name");
  const auto version = Integer(document, "version", 0, 1'000'000);
  const auto port = Integer(document, "port", 1, UINT16_MAX);
  const auto seats = Integer(document, "seats", 1, kMaxSeats);
  // Seats are read first because they bound the players: 5 players of 4 seats is refused. Missing
  // seats give a bound of 0, and the check below refuses them anyway.
  const auto players = Integer(document, "players", 0, seats.value_or(0));
  if (name == document.end() || !name->is_string() ||
      name->get_ref<const std::string&>().size() > kMaxNameBytes || !version || !port || !seats ||
      !players) {
    return std::nullopt;
  }
  return RoomAnnouncement{name->get<std::string>(), static_cast<std::uint16_t>(*port),
                          static_cast<int>(*players), static_cast<int>(*seats),
                          static_cast<int>(*version)};
}

}  // namespace net

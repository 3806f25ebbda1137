/*
 * Splits typed text into host and port without looking anything up, so an accepted host may still
 * not exist. Spaces at the ends are trimmed, the port is cut off, and then both parts are checked.
 */
#include "net/RoomAddress.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace net {
namespace {

constexpr std::size_t kMaxHostBytes = 253;  // the longest name the name system allows

bool IsHostCharacter(char c) {
  // isalnum is undefined for negative values, which a plain char can hold for bytes above 127.
  const auto byte = static_cast<unsigned char>(c);
  return std::isalnum(byte) != 0 || c == '.' || c == '-' || c == ':' || c == '_';
}

}  // namespace

RoomAddress::Parsed RoomAddress::Parse(std::string_view typed, std::uint16_t defaultPort) {
  while (!typed.empty() && std::isspace(static_cast<unsigned char>(typed.front())) != 0) {
    typed.remove_prefix(1);
  }
  while (!typed.empty() && std::isspace(static_cast<unsigned char>(typed.back())) != 0) {
    typed.remove_suffix(1);
  }
  std::string_view host = typed;
  std::string_view port;
  if (typed.starts_with('[')) {
    const std::size_t close = typed.find(']');
    if (close == std::string_view::npos) {
      return {std::nullopt, "an address in [ ] needs its closing ]"};
    }
    // For "[::1]:4000" the bracket closes at index 4, so the host is the three characters "::1"
    // and the rest is ":4000".
    host = typed.substr(1, close - 1);
    const std::string_view rest = typed.substr(close + 1);
    if (!rest.empty() && !rest.starts_with(':')) {
      return {std::nullopt, "after the ] comes a : and the port"};
    }
    port = rest.empty() ? rest : rest.substr(1);
  } else if (const std::size_t colon = typed.rfind(':');
             colon != std::string_view::npos && typed.find(':') == colon) {
    // Splits only at a sole colon. A bare "::1" has several and stays whole as the host, with the
    // default port.
    host = typed.substr(0, colon);
    port = typed.substr(colon + 1);
  }
  if (host.empty() || host.size() > kMaxHostBytes ||
      !std::all_of(host.begin(), host.end(), IsHostCharacter)) {
    return {std::nullopt, fmt::format("\"{}\" is not an address", host)};
  }
  RoomAddress address{std::string(host), defaultPort};
  // No port, or a colon with nothing after it, keeps defaultPort.
  if (!port.empty()) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    // The end must be reached, so "80x" is refused; "70000" parses but fails the range.
    if (error != std::errc() || end != port.data() + port.size() || value == 0 || value > 65535) {
      return {std::nullopt, fmt::format("\"{}\" is not a port (1 to 65535)", port)};
    }
    address.port = static_cast<std::uint16_t>(value);
  }
  return {std::move(address), {}};
}

}  // namespace net

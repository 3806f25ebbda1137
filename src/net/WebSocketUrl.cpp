/*
 * Parses an address from front to back: the scheme, the authority up to the first slash or
 * question mark, and the rest as the target. Each refusal returns nothing and, if the caller
 * passed a string, leaves the reason in it. Text puts the parts together again and always writes
 * the port.
 */
#include "net/WebSocketUrl.h"

#include <charconv>

namespace net {
namespace {

std::optional<WebSocketUrl> Refuse(std::string* error, std::string reason) {
  if (error != nullptr) {
    *error = std::move(reason);
  }
  return std::nullopt;
}

// Splits "host:port", "[v6]:port", "host" into host and optional port text.
bool SplitAuthority(std::string_view authority, std::string_view& host, std::string_view& port) {
  // Brackets are handled first, as the colons inside them do not mark a port: "[::1]:8080" gives
  // "::1" and "8080".
  if (authority.starts_with('[')) {
    const auto close = authority.find(']');
    if (close == std::string_view::npos) {
      return false;
    }
    host = authority.substr(1, close - 1);
    const auto rest = authority.substr(close + 1);
    if (!rest.empty() && !rest.starts_with(':')) {
      return false;
    }
    port = rest.empty() ? std::string_view{} : rest.substr(1);
    return true;
  }
  const auto colon = authority.rfind(':');
  host = authority.substr(0, colon);
  port = colon == std::string_view::npos ? std::string_view{} : authority.substr(colon + 1);
  // A colon left in the host means an IPv6 address without brackets, where the port cannot be told
  // apart, so it is refused.
  return host.find(':') == std::string_view::npos;
}

}  // namespace

std::optional<WebSocketUrl> WebSocketUrl::Parse(std::string_view text, std::string* error) {
  WebSocketUrl url;
  if (text.starts_with("ws://")) {
    text.remove_prefix(5);
  } else if (text.starts_with("wss://")) {
    url.secure = true;
    text.remove_prefix(6);
  } else {
    return Refuse(error, "the address must start with ws:// or wss://");
  }
  const auto slash = text.find_first_of("/?");
  const auto authority = text.substr(0, slash);
  if (slash != std::string_view::npos) {
    url.target = text.substr(slash);
    if (!url.target.starts_with('/')) {
      url.target.insert(url.target.begin(), '/');
    }
  }
  std::string_view host;
  std::string_view port;
  if (!SplitAuthority(authority, host, port) || host.empty()) {
    return Refuse(error, "the address names no host");
  }
  url.host = host;
  url.port = url.secure ? 443 : 80;
  // "host:" with nothing after the colon keeps the default port.
  if (!port.empty()) {
    unsigned value = 0;
    const auto [end, failure] = std::from_chars(port.data(), port.data() + port.size(), value);
    // The end is compared because from_chars stops quietly at the first non-digit: "80a" would
    // otherwise pass as 80.
    if (failure != std::errc{} || end != port.data() + port.size() || value == 0 || value > 65535) {
      return Refuse(error, "the port must be a number from 1 to 65535");
    }
    url.port = static_cast<std::uint16_t>(value);
  }
  for (const char c : url.target) {
    // The cast keeps bytes from 0x80 up from counting as negative and being refused as control
    // characters.
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) {
      return Refuse(error, "the path holds a space or a control character");
    }
  }
  return url;
}

std::string WebSocketUrl::Text() const {
  const bool v6 = host.find(':') != std::string::npos;
  return (secure ? "wss://" : "ws://") + (v6 ? "[" + host + "]" : host) + ":" +
         std::to_string(port) + target;
}

}  // namespace net

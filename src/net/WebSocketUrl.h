// An address of a WebSocket endpoint, "ws://host:port/target" or "wss://...", taken apart
// once where it enters (a setting, a command line) so that a bad one is refused with a
// reason instead of failing somewhere inside a connection.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace net {

struct WebSocketUrl {
  bool secure = false;       // wss: TLS through OpenSSL
  std::string host;          // a name or an address; IPv6 addresses without brackets
  std::uint16_t port = 0;    // 80 or 443 when the address names none
  std::string target = "/";  // path and query sent in the handshake

  // The address or nothing; `error` says why it was refused.
  static std::optional<WebSocketUrl> Parse(std::string_view text, std::string* error = nullptr);
  std::string Text() const;  // back to "ws://host:port/target"
};

}  // namespace net

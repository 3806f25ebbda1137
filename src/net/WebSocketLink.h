// A phone's connection to a room of the game server over WebSocket: "ws://" in the clear
// (loopback and trials) or "wss://" through OpenSSL, checking the server's certificate and
// name. The connection runs on a thread of its own; what it reads waits in a queue until
// Poll hands it to the handlers on the caller's thread. It never blocks the game: sends
// are queued, and Close waits at most a second for the server to confirm.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "net/Link.h"

namespace net {

class WebSocketLink final : public Link {
 public:
  struct Options {
    std::chrono::milliseconds handshakeTimeout{10000};  // connect, TLS and upgrade together
    std::chrono::milliseconds idleTimeout{30000};       // silence (pings unanswered) = lost
    std::size_t maxMessageBytes = 65536;                // a longer text from the server = lost
    std::string trustedCertificates;  // wss: a PEM file trusted besides the system's
  };

  explicit WebSocketLink(std::string url, Options options);
  explicit WebSocketLink(std::string url);
  ~WebSocketLink() override;
  WebSocketLink(const WebSocketLink&) = delete;
  WebSocketLink& operator=(const WebSocketLink&) = delete;

  void Open(Handlers handlers) override;
  void Send(std::string text) override;
  void Close() override;
  void Poll() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace net

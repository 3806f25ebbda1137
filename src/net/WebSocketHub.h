// A shared table's hub over WebSocket: one listening socket, phones connecting to it, each
// known by the PeerId of its connection. The connections run on a network thread of their
// own; what they bring waits until Poll hands it to the handlers on the caller's thread.
#pragma once

#include <memory>
#include <string>

#include "net/Hub.h"
#include "net/WebSocketServer.h"

namespace net {

class WebSocketHub final : public Hub {
 public:
  explicit WebSocketHub(WebSocketServer::Options options);
  ~WebSocketHub() override;
  WebSocketHub(const WebSocketHub&) = delete;
  WebSocketHub& operator=(const WebSocketHub&) = delete;

  // The port it listens on once started (useful with port 0), and why starting failed.
  std::uint16_t Port() const;
  const std::string& StartError() const;

  void Start(Handlers handlers) override;
  void Send(PeerId peer, std::string text) override;
  void Drop(PeerId peer, std::string_view reason) override;
  void Stop() override;
  void Poll() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace net

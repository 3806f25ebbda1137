// A joining phone's connection to a local-network room over TCP. It connects to the typed or
// discovered address, greets with its protocol version (and its resume token when it comes
// back), and is open once the host welcomes it; the host's token is kept for a later
// reconnection. Heartbeats go out while the table is quiet, and silence from the host past
// the timeout counts as a lost connection, as do a refusal and the host's goodbye, each with
// a reason the player can read. Runs on the thread that calls Poll; nothing blocks.
#pragma once

#include "net/Clock.h"
#include "net/FramedSocket.h"
#include "net/Greeting.h"
#include "net/Link.h"

#include <asio.hpp>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace net {

struct TcpLinkOptions {
  std::string host;  // a name or an address
  std::uint16_t port = 0;
  int protocolVersion = kProtocolVersion;
  std::string resumeToken;  // the token of an earlier connection to the same room, if any
  SteadyClock clock = RealSteadyClock();
  Heartbeat heartbeat;
  std::chrono::steady_clock::duration connectTimeout = std::chrono::seconds(5);
};

class TcpLink final : public Link {
 public:
  explicit TcpLink(TcpLinkOptions options);

  void Open(Handlers handlers) override;
  void Send(std::string text) override;
  void Close() override;
  void Poll() override;

  // The token the host gave; present it in a later link's options to come back.
  const std::string& ResumeToken() const { return options_.resumeToken; }
  bool IsOpen() const { return open_; }
  // Runs the I/O context until something happens or `limit` passes.
  void WaitForActivity(std::chrono::milliseconds limit);

 private:
  struct Event {
    enum class Kind { Opened, Received, Lost } kind;
    std::string text;
  };

  void Connect(const asio::ip::tcp::resolver::results_type& endpoints);
  void Read(Frame& frame);
  void Welcome(const Frame& frame);
  void End(std::string reason);
  void Deliver();

  TcpLinkOptions options_;
  asio::io_context io_;  // first, so that it outlives the sockets below
  asio::ip::tcp::resolver resolver_;
  std::shared_ptr<asio::ip::tcp::socket> connecting_;
  std::shared_ptr<FramedSocket> socket_;
  Handlers handlers_;
  SteadyTime openedAt_{};
  bool started_ = false;
  bool open_ = false;
  bool ended_ = false;
  bool closed_ = false;               // by Close, after which no handler runs
  std::vector<std::string> waiting_;  // texts sent before the host welcomed this phone
  std::vector<Event> events_;
};

}  // namespace net

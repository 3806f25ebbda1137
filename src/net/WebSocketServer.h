// The listening side of the online rooms: accepts WebSocket connections on an Asio event
// loop with one io_context per thread, each connection living on one thread for its whole
// life. It upgrades within the handshake timeout, takes text frames only (valid UTF-8, at
// most the size cap), queues what it sends with a bound per connection and drops a client
// that cannot keep up, never waiting for it. Given a certificate and its key, every
// connection speaks TLS (OpenSSL) first. Knows nothing of blackjack: what the texts mean is
// the handlers' business.
#pragma once

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "net/Clock.h"
#include "net/HttpMessage.h"
#include "net/Hub.h"
#include "net/PeerGuard.h"

namespace boost::asio::ssl {
class context;
}  // namespace boost::asio::ssl

namespace net {

class WebSocketServer {
 public:
  struct Options {
    std::string address = "127.0.0.1";
    std::uint16_t port = 0;  // 0: a free port
    std::size_t threads = 1;
    std::chrono::milliseconds handshakeTimeout{5000};      // from the TCP accept to the upgrade
    std::chrono::milliseconds idleTimeout{30000};          // nothing heard, pings included
    std::size_t maxMessageBytes = 4 * kMaxRecordBytes;     // a longer frame drops the client
    std::size_t maxQueuedBytes = std::size_t{256} * 1024;  // unsent bytes before a drop
    GuardLimits guard;  // per client: record cap, rate limit, faults before a drop
    // Both PEM files given: the port speaks TLS only (wss:// and https), upgrades and plain
    // HTTP alike. The certificate file holds the chain, the server's own certificate first.
    struct Tls {
      std::string certificateFile;
      std::string privateKeyFile;
    } tls;
    SteadyClock clock = RealSteadyClock();
  };

  // One accepted client. Send and Drop may be called from any thread.
  class Connection {
   public:
    virtual ~Connection() = default;
    virtual PeerId Id() const = 0;
    virtual const std::string& Address() const = 0;  // the client's address, for logs
    virtual const std::string& Target() const = 0;   // path and query of its handshake
    virtual std::size_t Thread() const = 0;          // the event loop it lives on
    virtual void Send(std::shared_ptr<const std::string> text) = 0;
    // Ends the connection with a close reason; `left` follows as for any other end.
    virtual void Drop(std::string reason) = 0;
    // A text it sent was refused further up; enough of them end the connection.
    virtual void NoteFault(std::string what) = 0;
  };
  using ConnectionPtr = std::shared_ptr<Connection>;

  // The reason `left` gives when the client closed the connection on purpose; any other
  // reason means it broke or was ended.
  static constexpr std::string_view kClosedByClient = "closed by the client";

  // Called on the connection's own thread, `joined` first and `left` exactly once after it. Texts
  // over the record cap or the rate limit are dropped before `received`.
  struct Handlers {
    std::function<void(const ConnectionPtr&)> joined;
    std::function<void(const ConnectionPtr&, std::string_view text)> received;
    std::function<void(const ConnectionPtr&, std::string_view reason)> left;
    // A request that is not an upgrade is served as plain HTTP when `http` is set (else the
    // connection ends); its body may hold at most `httpBodyLimit(target)` bytes.
    std::function<void(HttpRequest, HttpReply)> http = nullptr;
    std::function<std::size_t(std::string_view target)> httpBodyLimit = nullptr;
  };

  WebSocketServer(Options options, Handlers handlers);
  ~WebSocketServer();
  WebSocketServer(const WebSocketServer&) = delete;
  WebSocketServer& operator=(const WebSocketServer&) = delete;

  // Binds and starts the threads; the reason when the address cannot be bound.
  std::optional<std::string> Start();
  std::uint16_t Port() const { return port_; }
  // Stops accepting and ends every connection; no handler runs afterwards, not even `left`
  // for the connections it ends. Whoever holds
  // connections releases them before the server is destroyed.
  void Stop();

  std::size_t Threads() const { return contexts_.size(); }
  boost::asio::io_context& Context(std::size_t thread) { return *contexts_[thread]; }
  std::size_t Connections() const { return core_->connections.load(); }  // sockets open

  // Shared with every connection; outlives the event loops.
  struct Core {
    Options options;
    Handlers handlers;
    std::atomic<PeerId> lastId{0};
    std::atomic<std::size_t> connections{0};
    std::shared_ptr<boost::asio::ssl::context> tls;  // set on a TLS port, before accepting
  };

 private:
  struct Acceptor;
  void AcceptNext();

  std::shared_ptr<Core> core_;
  std::vector<std::unique_ptr<boost::asio::io_context>> contexts_;
  std::unique_ptr<Acceptor> acceptor_;
  std::vector<std::thread> threads_;
  std::size_t nextThread_ = 0;
  std::uint16_t port_ = 0;
  bool running_ = false;
};

}  // namespace net

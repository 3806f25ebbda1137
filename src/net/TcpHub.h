// The hosting phone's side of a local-network room over TCP. Each phone connects, greets with
// its protocol version (and a resume token when it comes back), and is welcomed under a PeerId
// with a token of its own, or refused with a message. Every connection is read into frames,
// each phone's texts pass its PeerGuard, heartbeats keep quiet connections known to be alive,
// and a connection that breaks or falls silent is reported as left; if the same phone
// presents its token within the resume grace, it joins again under the same PeerId, so the
// table can give it its seat back. A phone that says goodbye or is dropped loses its token.
// Runs on the thread that calls Poll, which drives its own I/O context; nothing blocks.
#pragma once

#include "net/Clock.h"
#include "net/FramedSocket.h"
#include "net/Greeting.h"
#include "net/Hub.h"
#include "net/PeerGuard.h"
#include "net/ResumeBook.h"

#include <asio.hpp>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace net {

struct TcpHubOptions {
  std::string address = "0.0.0.0";  // where to listen
  std::uint16_t port = 0;           // 0 picks a free port
  int protocolVersion = kProtocolVersion;
  SteadyClock clock = RealSteadyClock();
  Heartbeat heartbeat;
  std::chrono::steady_clock::duration greetingTimeout = std::chrono::seconds(5);
  std::chrono::steady_clock::duration resumeGrace = std::chrono::seconds(60);
  GuardLimits guard;
  std::size_t maxConnections = 16;  // phones and greetings together
};

class TcpHub final : public Hub {
 public:
  struct Listening {
    std::unique_ptr<TcpHub> hub;  // empty when the port could not be opened
    std::string error;            // why, for the player
  };

  // Opens the listening socket; accepting starts with Start.
  static Listening Listen(TcpHubOptions options);

  void Start(Handlers handlers) override;
  void Send(PeerId peer, std::string text) override;
  void Drop(PeerId peer, std::string_view reason) override;
  void Stop() override;
  void Poll() override;

  std::uint16_t Port() const { return port_; }
  // Runs the I/O context until something happens or `limit` passes, so a loop with nothing
  // else to do can wait for the network instead of spinning.
  void WaitForActivity(std::chrono::milliseconds limit);

 private:
  struct Phone {
    std::shared_ptr<FramedSocket> socket;
    PeerGuard guard;
    std::string address;
  };
  // A connection that has not yet greeted, or that is saying goodbye.
  struct PendingSocket {
    std::shared_ptr<FramedSocket> socket;
    SteadyTime since;
  };
  struct Event {
    enum class Kind { Joined, Received, Left } kind;
    PeerId peer;
    std::string text;  // the address, the text or the reason
  };

  explicit TcpHub(TcpHubOptions options);

  void Accept();
  void ServeGreeters();
  bool Greet(const std::shared_ptr<FramedSocket>& socket, const Frame& frame);
  void AdmitPhone(std::shared_ptr<FramedSocket> socket, const Greeting& greeting);
  void ServePhones();
  void ServePhone(PeerId peer, Phone& phone);
  void Lose(PeerId peer, std::string reason);
  void Release(PeerId peer, std::string_view reason);
  void Part(const std::shared_ptr<FramedSocket>& socket, FrameKind kind, std::string_view text);
  void SweepClosing();
  void Deliver();
  std::size_t ConnectionCount() const;

  TcpHubOptions options_;
  asio::io_context io_;  // first, so that it outlives the sockets below
  asio::ip::tcp::acceptor acceptor_;
  std::uint16_t port_ = 0;
  bool accepting_ = false;
  Handlers handlers_;
  ResumeBook resume_;
  PeerId nextPeer_ = 1;
  std::vector<PendingSocket> greeters_;
  std::map<PeerId, Phone> phones_;
  std::vector<PendingSocket> closing_;
  std::vector<Event> events_;
  std::set<PeerId> announced_;  // joined and not left, as the handlers were told
};

}  // namespace net

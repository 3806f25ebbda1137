/*
 * Runs a room over TCP for many phones on the thread that polls it. A connection starts among the
 * greeters, becomes a phone once its greeting is accepted, and passes through closing_ when it is
 * owed a last message. Whatever happens to phones is queued in events_ and reaches the handlers
 * only at the end of Poll. Peer ids outlast connections: resume_ lets a returning phone take its
 * old id back.
 */
#include "net/TcpHub.h"

#include "engine/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace net {
namespace {

using engine::Log;

// How long a goodbye may take to leave before its connection is closed anyway.
constexpr auto kPartingTime = std::chrono::seconds(2);

}  // namespace

TcpHub::Listening TcpHub::Listen(TcpHubOptions options) {
  // The options move into the hub here, so the rest of the function reads them from there.
  std::unique_ptr<TcpHub> hub(new TcpHub(std::move(options)));
  asio::error_code error;
  const auto address = asio::ip::make_address(hub->options_.address, error);
  if (error) {
    return {nullptr, fmt::format("\"{}\" is not a network address", hub->options_.address)};
  }
  const asio::ip::tcp::endpoint endpoint(address, hub->options_.port);
  hub->acceptor_.open(endpoint.protocol(), error);
  if (!error) {
    hub->acceptor_.set_option(asio::ip::tcp::acceptor::reuse_address(true), error);
    hub->acceptor_.bind(endpoint, error);
  }
  if (!error) {
    hub->acceptor_.listen(asio::socket_base::max_listen_connections, error);
  }
  if (error) {
    return {nullptr, fmt::format("could not open the room on port {}: {}", hub->options_.port,
                                 error.message())};
  }
  // Read back from the socket, since port 0 lets the system pick one.
  hub->port_ = hub->acceptor_.local_endpoint().port();
  return {std::move(hub), {}};
}

TcpHub::TcpHub(TcpHubOptions options)
    : options_(std::move(options)), acceptor_(io_), resume_(options_.resumeGrace) {}

void TcpHub::Start(Handlers handlers) {
  handlers_ = std::move(handlers);
  // The accept chain keeps itself going, so a second Start replaces the handlers without starting
  // another chain.
  if (!accepting_ && acceptor_.is_open()) {
    accepting_ = true;
    Accept();
  }
}

void TcpHub::Send(PeerId peer, std::string text) {
  // A peer without a connection, even one within its grace, gets nothing: the text is discarded,
  // not kept for its return.
  const auto found = phones_.find(peer);
  if (found == phones_.end()) {
    return;
  }
  if (text.size() > options_.guard.maxRecordBytes) {
    Log().error("a text of {} bytes for peer {} was not sent: over the cap of {} bytes",
                text.size(), peer, options_.guard.maxRecordBytes);
    return;
  }
  found->second.socket->Send(FrameKind::Data, text);
}

void TcpHub::Drop(PeerId peer, std::string_view reason) {
  // Taking the peer out of announced_ makes Deliver skip its remaining texts and its leaving, so
  // the handlers hear no more of a peer they dropped themselves.
  announced_.erase(peer);
  Release(peer, reason);
}

void TcpHub::Stop() {
  // Cleared before io_ runs again below, so an accept that completes meanwhile adds no connection.
  accepting_ = false;
  asio::error_code ignored;
  acceptor_.close(ignored);
  // Release erases the phone each time, which is what ends this loop.
  while (!phones_.empty()) {
    Drop(phones_.begin()->first, "the room was closed");
  }
  for (const PendingSocket& greeter : greeters_) {
    greeter.socket->Close("the room was closed");
  }
  greeters_.clear();
  // Gives the goodbyes a moment to leave; a phone that misses one notices the silence.
  const SteadyTime deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
  // Measured on the real clock, not options_.clock, so the wait ends even if the configured clock
  // stands still.
  while (!closing_.empty() && std::chrono::steady_clock::now() < deadline) {
    io_.run_one_for(std::chrono::milliseconds(10));
    SweepClosing();
  }
  for (const PendingSocket& parting : closing_) {
    parting.socket->Close("the room was closed");
  }
  closing_.clear();
  // Events not yet delivered are thrown away; no leaving is reported for phones that Stop sends
  // off.
  events_.clear();
}

void TcpHub::Poll() {
  // An io_context that ran out of work stays stopped, and poll would return at once without this.
  io_.restart();
  io_.poll();
  // Greeters go first, so a phone admitted now is also served in this Poll. Deliver goes last,
  // when no loop over phones_ is running and handlers may call Send or Drop.
  ServeGreeters();
  ServePhones();
  for (const ResumeBook::Peer peer : resume_.Expire(options_.clock())) {
    Log().info("peer {} did not come back within the resume grace", peer);
  }
  SweepClosing();
  Deliver();
}

void TcpHub::WaitForActivity(std::chrono::milliseconds limit) {
  io_.restart();
  // Runs at most one ready handler and delivers nothing; what it brought in waits for the next
  // Poll.
  io_.run_one_for(limit);
}

void TcpHub::Accept() {
  acceptor_.async_accept([this](asio::error_code error, asio::ip::tcp::socket socket) {
    // Closing the acceptor completes the pending accept with an error; returning here ends the
    // chain instead of renewing it.
    if (!accepting_) {
      return;
    }
    if (!error) {
      auto framed = std::make_shared<FramedSocket>(std::move(socket), options_.clock);
      framed->Start();
      // The new connection is not counted yet, so with a limit of 8 the ninth is refused. It is
      // still told why, through closing_.
      if (ConnectionCount() >= options_.maxConnections) {
        Part(framed, FrameKind::Refused, "The room is full.");
      } else {
        greeters_.push_back({std::move(framed), options_.clock()});
      }
    } else {
      Log().warn("the room could not accept a connection: {}", error.message());
    }
    Accept();
  });
}

void TcpHub::ServeGreeters() {
  const SteadyTime now = options_.clock();
  // Connections still waiting are moved to a new list, which replaces the old one after the loop.
  std::vector<PendingSocket> waiting;
  for (PendingSocket& greeter : greeters_) {
    bool done = greeter.socket->Closed();
    for (const Frame& frame : greeter.socket->TakeFrames()) {
      done = done || Greet(greeter.socket, frame);
    }
    if (!done && now - greeter.since > options_.greetingTimeout) {
      Log().info("a connection from {} did not greet in time", greeter.socket->RemoteAddress());
      greeter.socket->Close("it did not greet in time");
      done = true;
    }
    if (!done) {
      waiting.push_back(std::move(greeter));
    }
  }
  greeters_ = std::move(waiting);
}

// Answers a connection's first frame; returns true once the connection is no longer a greeter.
bool TcpHub::Greet(const std::shared_ptr<FramedSocket>& socket, const Frame& frame) {
  // Anything but a whole Hello with a readable greeting counts as no greeting and is refused.
  const auto greeting = frame.status == Frame::Status::Whole && frame.kind == FrameKind::Hello
                            ? Greeting::Parse(frame.payload)
                            : std::nullopt;
  if (!greeting) {
    Log().warn("a connection from {} did not open with a greeting; closed",
               socket->RemoteAddress());
    Part(socket, FrameKind::Refused, "This is not how a phone joins a room.");
    return true;
  }
  if (greeting->version != options_.protocolVersion) {
    Log().warn("a phone at {} speaks network version {}; refused", socket->RemoteAddress(),
               greeting->version);
    Part(socket, FrameKind::Refused,
         VersionMismatchMessage(options_.protocolVersion, greeting->version));
    return true;
  }
  AdmitPhone(socket, *greeting);
  return true;
}

// Makes a greeted connection a phone, under its old id if its token is still good and otherwise
// under a new id with a fresh token. A bad token is no reason to refuse it.
void TcpHub::AdmitPhone(std::shared_ptr<FramedSocket> socket, const Greeting& greeting) {
  std::optional<PeerId> peer;
  if (!greeting.resumeToken.empty()) {
    peer = resume_.Redeem(greeting.resumeToken, options_.clock());
    if (!peer) {
      Log().info("a phone at {} came back too late or with an unknown token; it joins anew",
                 socket->RemoteAddress());
    }
  }
  std::string token;
  if (peer) {
    if (phones_.contains(*peer)) {
      // The phone reconnected before its old connection was seen to break.
      phones_.at(*peer).socket->Close("replaced by a new connection");
      // Erases the old phone, since the emplace below would not replace it, and queues its leaving
      // ahead of the new Joined. The table thus sees peer 3 leave and then join again.
      Lose(*peer, "it reconnected");
    }
    token = greeting.resumeToken;
  } else {
    peer = nextPeer_++;
    token = resume_.Issue(*peer);
  }
  // Copied now because the socket is moved into the Phone below.
  const std::string address = socket->RemoteAddress();
  // Sent before the phone enters phones_, so the welcome precedes any text, as Send ignores ids it
  // does not find there.
  socket->Send(FrameKind::Welcome, Greeting{options_.protocolVersion, token}.ToText());
  phones_.emplace(
      *peer,
      Phone{std::move(socket),
            PeerGuard(fmt::format("peer {} ({})", *peer, address), options_.guard), address});
  events_.push_back({Event::Kind::Joined, *peer, address});
}

void TcpHub::ServePhones() {
  // Works from a copy of the ids, because ServePhone may erase the phone it serves and so
  // invalidate an iterator over the map.
  std::vector<PeerId> peers;
  for (const auto& [peer, phone] : phones_) {
    peers.push_back(peer);
  }
  for (const PeerId peer : peers) {
    const auto found = phones_.find(peer);
    if (found != phones_.end()) {
      ServePhone(peer, found->second);
    }
  }
}

// Handles one phone's frames and then the state of its connection, so texts that arrived before a
// break are still passed on. Once the phone is erased the reference is dead, so each path that
// erases it must do nothing more with it.
void TcpHub::ServePhone(PeerId peer, Phone& phone) {
  const SteadyTime now = options_.clock();
  for (Frame& frame : phone.socket->TakeFrames()) {
    Verdict verdict = Verdict::Accept;
    if (frame.kind == FrameKind::Heartbeat && frame.status == Frame::Status::Whole) {
      continue;
    }
    if (frame.kind == FrameKind::Bye && frame.status == Frame::Status::Whole) {
      Log().info("peer {} left the room", peer);
      // Leaving on purpose voids the token, unlike Lose, which holds it.
      resume_.Forget(peer);
      events_.push_back({Event::Kind::Left, peer, "it left the room"});
      phone.socket->Close("it left the room");
      phones_.erase(peer);
      return;
    }
    if (frame.kind == FrameKind::Data && frame.status != Frame::Status::UnknownKind) {
      // Judged by the length the frame declares, not by the payload at hand.
      verdict = phone.guard.Admit(frame.declaredBytes, now);
      if (verdict == Verdict::Accept) {
        events_.push_back({Event::Kind::Received, peer, std::move(frame.payload)});
      }
    } else {
      verdict = phone.guard.NoteFault("a frame a phone may not send", now);
    }
    if (verdict == Verdict::Disconnect) {
      // Queued here because Release tells only the phone, not the handlers.
      events_.push_back({Event::Kind::Left, peer, "it kept sending what the room refuses"});
      Release(peer, "This phone kept sending what the room refuses.");
      return;
    }
  }
  if (phone.socket->Closed()) {
    Lose(peer, phone.socket->CloseReason());
  } else if (phone.socket->KeepAlive(options_.heartbeat)) {
    // KeepAlive returning true is taken as silence beyond the timeout; the phone may still resume.
    phone.socket->Close("no word from it");
    Lose(peer, "no word from it within the heartbeat timeout");
  }
}

// The connection broke: the phone may come back with its token within the grace.
void TcpHub::Lose(PeerId peer, std::string reason) {
  Log().info("peer {} lost its connection: {}", peer, reason);
  // Starts the grace; if it runs out, Poll voids the token through Expire.
  resume_.Hold(peer, options_.clock());
  events_.push_back({Event::Kind::Left, peer, std::move(reason)});
  phones_.erase(peer);
}

// Ends a phone's place for good, telling it why.
void TcpHub::Release(PeerId peer, std::string_view reason) {
  // Done before the lookup, so dropping a peer whose connection is already gone still stops it
  // from coming back.
  resume_.Forget(peer);
  const auto found = phones_.find(peer);
  if (found == phones_.end()) {
    return;
  }
  // closing_ gets its own share of the socket, which keeps it alive after the phone is erased.
  Part(found->second.socket, FrameKind::Bye, reason);
  phones_.erase(found);
}

void TcpHub::Part(const std::shared_ptr<FramedSocket>& socket, FrameKind kind,
                  std::string_view text) {
  socket->SendAndClose(kind, text);
  closing_.push_back({socket, options_.clock()});
}

void TcpHub::SweepClosing() {
  const SteadyTime now = options_.clock();
  std::erase_if(closing_, [now](const PendingSocket& parting) {
    // A goodbye still unsent after more than two seconds is cut off; the entry goes once its
    // socket reports itself closed.
    if (!parting.socket->Closed() && now - parting.since > kPartingTime) {
      parting.socket->Close("its goodbye did not leave in time");
    }
    return parting.socket->Closed();
  });
}

// Takes the whole queue first, so events that handlers cause during delivery wait for the next
// Poll. announced_ holds the peers whose joining was reported and whose leaving was not.
void TcpHub::Deliver() {
  for (Event& event : std::exchange(events_, {})) {
    switch (event.kind) {
      case Event::Kind::Joined:
        announced_.insert(event.peer);
        if (handlers_.joined) {
          handlers_.joined(event.peer, event.text);
        }
        break;
      case Event::Kind::Received:
        // If a handler drops peer 3 while two more of its texts are queued, both are skipped here.
        if (announced_.contains(event.peer) && handlers_.received) {
          handlers_.received(event.peer, event.text);
        }
        break;
      case Event::Kind::Left:
        // The erase succeeds once per joining, so a leaving is reported at most once and not after
        // Drop.
        if (announced_.erase(event.peer) > 0 && handlers_.left) {
          handlers_.left(event.peer, event.text);
        }
        break;
    }
  }
}

// Connections in closing_ are left out, so those being sent away do not take up room.
std::size_t TcpHub::ConnectionCount() const { return greeters_.size() + phones_.size(); }

}  // namespace net

/*
 * Takes a joining phone's link from name lookup to goodbye. Open starts a chain of callbacks
 * (lookup, connection, Hello) that moves on only while Poll, WaitForActivity or the wait in Close
 * runs io_. Poll then turns frames into events through Read, checks the socket and the deadline,
 * and lets Deliver call the handlers last, once the link's own state is settled. End finishes the
 * link with a reason for the player, Close at the caller's wish; both set ended_, which makes late
 * callbacks return without effect.
 */
#include "net/TcpLink.h"

#include "engine/Log.h"

#include <fmt/format.h>

#include <utility>

namespace net {
namespace {

using engine::Log;

constexpr auto kGoodbyeTime = std::chrono::milliseconds(200);

}  // namespace

TcpLink::TcpLink(TcpLinkOptions options) : options_(std::move(options)), resolver_(io_) {}

void TcpLink::Open(Handlers handlers) {
  handlers_ = std::move(handlers);
  if (started_) {
    return;
  }
  started_ = true;
  openedAt_ = options_.clock();
  resolver_.async_resolve(
      options_.host, std::to_string(options_.port),
      [this](asio::error_code error, const asio::ip::tcp::resolver::results_type& endpoints) {
        if (ended_) {
          return;
        }
        if (error) {
          End(fmt::format("could not find the room at {}: {}", options_.host, error.message()));
          return;
        }
        Connect(endpoints);
      });
}

void TcpLink::Connect(const asio::ip::tcp::resolver::results_type& endpoints) {
  connecting_ = std::make_shared<asio::ip::tcp::socket>(io_);
  asio::async_connect(
      *connecting_, endpoints,
      [this, attempt = connecting_](asio::error_code error, const asio::ip::tcp::endpoint&) {
        if (ended_ || attempt != connecting_) {
          return;
        }
        connecting_.reset();
        if (error) {
          End(fmt::format("could not reach the room at {}:{}: {}", options_.host, options_.port,
                          error.message()));
          return;
        }
        socket_ = std::make_shared<FramedSocket>(std::move(*attempt), options_.clock);
        socket_->Start();
        socket_->Send(FrameKind::Hello,
                      Greeting{options_.protocolVersion, options_.resumeToken}.ToText());
      });
}

void TcpLink::Send(std::string text) {
  if (ended_) {
    return;
  }
  // Checked before queueing, so waiting_ holds no text over the cap. The text is dropped and the
  // link stays up.
  if (text.size() > kMaxRecordBytes) {
    Log().error("a text of {} bytes was not sent: over the cap of {} bytes", text.size(),
                kMaxRecordBytes);
    return;
  }
  if (open_) {
    socket_->Send(FrameKind::Data, text);
  } else {
    waiting_.push_back(std::move(text));
  }
}

void TcpLink::Close() {
  if (ended_) {
    return;
  }
  ended_ = true;
  closed_ = true;
  events_.clear();
  resolver_.cancel();
  if (connecting_) {
    asio::error_code ignored;
    connecting_->close(ignored);
  }
  if (!socket_) {
    return;
  }
  socket_->SendAndClose(FrameKind::Bye, "it left the room");
  // Measured on the real clock, not options_.clock: run_one_for waits in real time, and a supplied
  // clock that stands still would never reach the deadline.
  const auto deadline = std::chrono::steady_clock::now() + kGoodbyeTime;
  while (!socket_->Closed() && std::chrono::steady_clock::now() < deadline) {
    // A context that has run out of work stays stopped, and run_one_for would then return at once;
    // Poll restarts it for the same reason.
    io_.restart();
    io_.run_one_for(std::chrono::milliseconds(10));
  }
  socket_->Close("it left the room");
}

void TcpLink::Poll() {
  io_.restart();
  io_.poll();
  if (!ended_ && socket_) {
    // Frames are read before the socket is checked for closing, so a Refused or Bye that came just
    // before the break gives its own reason instead of a broken connection.
    for (Frame& frame : socket_->TakeFrames()) {
      Read(frame);
      if (ended_) {
        break;
      }
    }
  }
  if (!ended_ && socket_) {
    if (socket_->Closed()) {
      End(fmt::format("the connection to the room broke: {}", socket_->CloseReason()));
    } else if (socket_->KeepAlive(options_.heartbeat)) {
      End("no word from the room within the heartbeat timeout");
    }
  }
  // open_ is set only by the Welcome, so lookup, connection and greeting share connectTimeout:
  // with the default 5 seconds, a connection made after 4 leaves the host 1 to answer.
  if (!ended_ && !open_ && options_.clock() - openedAt_ > options_.connectTimeout) {
    End(fmt::format("the room at {}:{} did not answer in time", options_.host, options_.port));
  }
  Deliver();
}

void TcpLink::WaitForActivity(std::chrono::milliseconds limit) {
  io_.restart();
  io_.run_one_for(limit);
}

void TcpLink::Read(Frame& frame) {
  if (frame.status != Frame::Status::Whole) {
    Log().warn("dropped a frame from the room of {} bytes that this game cannot read",
               frame.declaredBytes);
    return;
  }
  switch (frame.kind) {
    case FrameKind::Welcome:
      Welcome(frame);
      break;
    case FrameKind::Refused:
    case FrameKind::Bye:
      End(frame.payload.empty() ? "the room closed the connection" : frame.payload);
      break;
    case FrameKind::Data:
      if (open_) {
        events_.push_back({Event::Kind::Received, std::move(frame.payload)});
      }
      break;
    case FrameKind::Heartbeat:
    case FrameKind::Hello:
      break;
  }
}

void TcpLink::Welcome(const Frame& frame) {
  const auto greeting = Greeting::Parse(frame.payload);
  if (!greeting || greeting->version != options_.protocolVersion) {
    End(greeting ? VersionMismatchMessage(greeting->version, options_.protocolVersion)
                 : "the room answered with something this game cannot read");
    return;
  }
  options_.resumeToken = greeting->resumeToken;
  open_ = true;
  events_.push_back({Event::Kind::Opened, {}});
  // Waiting texts go out now, in order, while Opened reaches its handler only in Deliver, so a
  // text sent from that handler comes after them.
  for (const std::string& text : std::exchange(waiting_, {})) {
    socket_->Send(FrameKind::Data, text);
  }
}

void TcpLink::End(std::string reason) {
  if (ended_) {
    // The first reason stands; a later failure adds no second Lost.
    return;
  }
  Log().info("the link to the room ended: {}", reason);
  ended_ = true;
  open_ = false;
  if (socket_) {
    socket_->Close(reason);
  }
  events_.push_back({Event::Kind::Lost, std::move(reason)});
}

void TcpLink::Deliver() {
  // The list is taken out first: a handler may call Close, which clears events_ and would break a
  // loop over the member.
  for (Event& event : std::exchange(events_, {})) {
    if (closed_) {
      return;  // a handler closed the link; nothing follows
    }
    switch (event.kind) {
      case Event::Kind::Opened:
        if (handlers_.opened) {
          handlers_.opened();
        }
        break;
      case Event::Kind::Received:
        if (handlers_.received) {
          handlers_.received(event.text);
        }
        break;
      case Event::Kind::Lost:
        if (handlers_.lost) {
          handlers_.lost(event.text);
        }
        return;
    }
  }
}

}  // namespace net

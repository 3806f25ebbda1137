// One TCP connection of the local-network transport, on either end: it reads the stream into
// frames, writes frames in order from a bounded queue, and keeps the times it last heard and
// last spoke so its owner can send heartbeats and notice silence. Owned through a shared
// pointer because the socket's pending operations hold it until they finish; all of it runs
// on the thread that polls its I/O context.
#pragma once

#include "net/Clock.h"
#include "net/FrameCodec.h"

#include <asio.hpp>

#include <array>
#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace net {

struct Heartbeat {
  std::chrono::steady_clock::duration interval =
      std::chrono::seconds(1);  // speak at least this often
  std::chrono::steady_clock::duration timeout =
      std::chrono::seconds(5);  // silence that ends a link
};

class FramedSocket : public std::enable_shared_from_this<FramedSocket> {
 public:
  // Bytes that may wait to be written; a peer that lets more pile up cannot keep up.
  static constexpr std::size_t kMaxQueuedBytes = 1024 * 1024;

  FramedSocket(asio::ip::tcp::socket socket, SteadyClock clock);

  // Starts reading; the connection counts as heard from now.
  void Start();
  // Queues a frame. Over the queue's bound the connection closes instead.
  void Send(FrameKind kind, std::string_view payload);
  // Writes what is queued, then this frame, then closes; nothing more is read.
  void SendAndClose(FrameKind kind, std::string_view payload);
  // Closes at once; `reason` is kept for the owner.
  void Close(std::string reason);

  // The frames read since the last call, in order.
  std::vector<Frame> TakeFrames();
  bool Closed() const { return closed_; }
  const std::string& CloseReason() const { return closeReason_; }
  // Whether everything queued has been written (a closing connection is done with).
  bool Flushed() const { return outbox_.empty() && !writing_; }

  // Sends a heartbeat when nothing was sent for the interval; reports whether the peer
  // has been silent past the timeout.
  bool KeepAlive(const Heartbeat& heartbeat);

  // The remote address as text, empty once the socket is gone.
  const std::string& RemoteAddress() const { return remoteAddress_; }

 private:
  void ReadSome();
  void WriteNext();
  void Queue(FrameKind kind, std::string_view payload);

  asio::ip::tcp::socket socket_;
  SteadyClock clock_;
  std::string remoteAddress_;
  std::array<char, 4096> readBuffer_{};
  FrameCodec codec_;
  std::vector<Frame> arrived_;
  std::deque<std::string> outbox_;
  std::size_t queuedBytes_ = 0;
  bool writing_ = false;
  bool closeWhenFlushed_ = false;
  bool closed_ = false;
  std::string closeReason_;
  SteadyTime lastHeard_{};
  SteadyTime lastSent_{};
};

}  // namespace net

/*
 * Moves frames over one TCP connection with chained asynchronous operations: a finished read
 * starts the next, and a finished write sends the next queued frame. Received frames collect until
 * the owner calls TakeFrames. The owner must also call KeepAlive regularly, as no timer runs here.
 * A shared pointer must own the object before Start, because the handlers hold it through
 * shared_from_this.
 */
#include "net/FramedSocket.h"

#include <utility>

namespace net {

FramedSocket::FramedSocket(asio::ip::tcp::socket socket, SteadyClock clock)
    : socket_(std::move(socket)), clock_(std::move(clock)) {
  asio::error_code error;
  const auto endpoint = socket_.remote_endpoint(error);
  if (!error) {
    remoteAddress_ = endpoint.address().to_string();
  }
  // Records are small and each is waited for, so they leave at once.
  socket_.set_option(asio::ip::tcp::no_delay(true), error);
}

void FramedSocket::Start() {
  lastHeard_ = clock_();
  lastSent_ = lastHeard_;
  ReadSome();
}

void FramedSocket::Send(FrameKind kind, std::string_view payload) {
  if (closed_ || closeWhenFlushed_) {
    return;
  }
  if (queuedBytes_ + payload.size() > kMaxQueuedBytes) {
    Close("it could not keep up with what was sent to it");
    return;
  }
  Queue(kind, payload);
}

void FramedSocket::SendAndClose(FrameKind kind, std::string_view payload) {
  if (closed_ || closeWhenFlushed_) {
    return;
  }
  Queue(kind, payload);
  // The write's handler cannot run inside Queue, so the flag is set by the time WriteNext finds
  // the outbox empty.
  closeWhenFlushed_ = true;
}

void FramedSocket::Close(std::string reason) {
  if (closed_) {
    return;
  }
  closed_ = true;
  closeReason_ = std::move(reason);
  asio::error_code ignored;
  socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  socket_.close(ignored);
}

std::vector<Frame> FramedSocket::TakeFrames() { return std::exchange(arrived_, {}); }

bool FramedSocket::KeepAlive(const Heartbeat& heartbeat) {
  const SteadyTime now = clock_();
  if (now - lastSent_ >= heartbeat.interval) {
    Send(FrameKind::Heartbeat, {});
  }
  // Only received bytes reset this time, not the heartbeat sent above. With the default timeout,
  // exactly 5 s of silence still passes and anything longer is reported.
  return now - lastHeard_ > heartbeat.timeout;
}

void FramedSocket::ReadSome() {
  socket_.async_read_some(asio::buffer(readBuffer_), [self = shared_from_this()](
                                                         asio::error_code error, std::size_t read) {
    // Closing makes the pending read finish with an error; returning here avoids handling it
    // again.
    if (self->closed_) {
      return;
    }
    if (error) {
      self->Close(error == asio::error::eof ? "the connection was closed" : error.message());
      return;
    }
    self->lastHeard_ = self->clock_();
    self->codec_.Feed(std::string_view(self->readBuffer_.data(), read), self->arrived_);
    if (self->codec_.Broken()) {
      self->Close("it sent a malformed frame");
      return;
    }
    if (!self->closeWhenFlushed_) {
      self->ReadSome();
    }
  });
}

void FramedSocket::Queue(FrameKind kind, std::string_view payload) {
  outbox_.push_back(FrameCodec::Encode(kind, payload));
  // Header bytes count too, and a frame stays counted until its write finishes.
  queuedBytes_ += outbox_.back().size();
  lastSent_ = clock_();
  // One write runs at a time, so frames never interleave; a running write's handler goes on to
  // this frame.
  if (!writing_) {
    WriteNext();
  }
}

void FramedSocket::WriteNext() {
  if (outbox_.empty()) {
    if (closeWhenFlushed_) {
      Close("closed after its last frame");
    }
    return;
  }
  writing_ = true;
  // The buffer only refers to the front string, which must stay in the outbox until the handler
  // runs; appending to a deque does not move it.
  asio::async_write(socket_, asio::buffer(outbox_.front()),
                    [self = shared_from_this()](asio::error_code error, std::size_t /*written*/) {
                      self->writing_ = false;
                      if (self->closed_) {
                        return;
                      }
                      if (error) {
                        self->Close(error.message());
                        return;
                      }
                      self->queuedBytes_ -= self->outbox_.front().size();
                      self->outbox_.pop_front();
                      self->WriteNext();
                    });
}

}  // namespace net

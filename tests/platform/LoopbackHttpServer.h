// A tiny HTTP server on 127.0.0.1 for download tests: it answers every request with one
// configured reply, or holds replies until released, so tests can watch a download wait.
// It serves a bounded number of connections and stops (releasing held replies) when it ends.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace platform::testing {

// Runs one worker thread that accepts a connection, reads the request head, builds a reply from
// the shared fields and closes the connection before accepting the next, so requests are handled
// strictly one after another. The test's thread changes the status, body and hold flag under
// mutex_, and the worker reads them under the same mutex as it builds a reply, so a setting has to
// be in place before the request it is meant for gets that far. The destructor ends a hold, wakes
// the worker from its accept and joins it.
class LoopbackHttpServer {
 public:
  LoopbackHttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // The port in address is still 0, so the kernel picks a free one, and getsockname writes it
    // back for port_.
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||  // NOLINT
        ::listen(listener_, kBacklog) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {  // NOLINT
      ADD_FAILURE() << "cannot listen on the loopback address";
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackHttpServer() {
    {
      // The lock ends with this block: the worker needs mutex_ to leave its wait, so joining with
      // it held would deadlock.
      std::lock_guard lock(mutex_);
      stopping_ = true;
      held_ = false;
    }
    released_.notify_all();
    ::shutdown(listener_, SHUT_RDWR);
    // Joined before the close, because the worker may use listener_ until it returns.
    thread_.join();
    ::close(listener_);
  }
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  std::string Address(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  void Reply(int status, std::string body) {
    std::lock_guard lock(mutex_);
    status_ = status;
    body_ = std::move(body);
  }
  void Hold() {
    std::lock_guard lock(mutex_);
    held_ = true;
  }
  void Release() {
    {
      std::lock_guard lock(mutex_);
      held_ = false;
    }
    released_.notify_all();
  }

 private:
  static constexpr int kBacklog = 8;
  static constexpr int kMaxConnections = 16;
  static constexpr std::size_t kMaxRequestBytes = 16384;

  void Serve() {
    for (int served = 0; served < kMaxConnections; ++served) {
      const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) {
        return;  // shut down
      }
      ReadRequest(connection);
      std::string reply;
      {
        std::unique_lock lock(mutex_);
        released_.wait(lock, [this] { return !held_; });
        if (!stopping_) {
          // When stopping, the reply stays empty and the client sees the connection close without
          // an answer.
          reply = "HTTP/1.1 " + std::to_string(status_) +
                  " X\r\nContent-Length: " + std::to_string(body_.size()) +
                  "\r\nConnection: close\r\n\r\n" + body_;
        }
      }
      WriteAll(connection, reply);
      ::close(connection);
    }
  }

  static void ReadRequest(int connection) {
    std::string request;
    char chunk[1024];
    // Searching the whole text finds an end mark split over two reads.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < kMaxRequestBytes) {
      const ssize_t got = ::recv(connection, chunk, sizeof(chunk), 0);
      if (got <= 0) {
        return;
      }
      request.append(chunk, static_cast<std::size_t>(got));
    }
  }

  static void WriteAll(int connection, const std::string& bytes) {
    std::size_t sent = 0;
    // One send may take just part of the bytes. MSG_NOSIGNAL turns a client that hung up into an
    // error return instead of a SIGPIPE that would end the test process.
    while (sent < bytes.size()) {
      const ssize_t wrote =
          ::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (wrote <= 0) {
        return;
      }
      sent += static_cast<std::size_t>(wrote);
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable released_;
  int status_ = 200;
  std::string body_;
  bool held_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace platform::testing

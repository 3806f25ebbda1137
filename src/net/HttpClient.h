// Requests to a web service over HTTP/1.1: "http://" in the clear (loopback and trials) or
// "https://" through OpenSSL, checking the server's certificate and name. Requests run on a
// thread of the client's own, one connection each; answers wait in a queue until Poll hands
// them to their callbacks on the caller's thread, so nothing is locked in the game and the
// game never waits. Every request ends within its timeout; an answer larger than the cap
// is refused. Headers and bodies are never logged: they may carry a password or a token.
#pragma once

#include "engine/HttpTransport.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace net {

class HttpClient final : public engine::HttpTransport {
 public:
  struct Options {
    std::chrono::milliseconds timeout{10000};  // resolve, connect, TLS, write and read together
    std::size_t maxBodyBytes = std::size_t{512} * 1024;  // a longer answer is refused
    std::string trustedCertificates;  // https: a PEM file trusted besides the system's
  };

  explicit HttpClient(Options options);
  HttpClient();
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  void Send(engine::HttpRequest request, Done done) override;
  void Poll() override;
  std::size_t Pending() const override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace net

// The transport of tests and headless runs: it answers from a handler given by the test, or,
// without one, that there is no network. Answers wait for Poll like a real transport's.
// Main thread only.
#pragma once

#include "engine/HttpTransport.h"

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

class MemoryHttpTransport final : public HttpTransport {
 public:
  using Handler = std::function<HttpResponse(const HttpRequest& request)>;
  static constexpr const char* kNoNetwork = "no network is reachable";

  void Send(HttpRequest request, Done done) override;
  void Poll() override;
  std::size_t Pending() const override { return waiting_.size(); }

  void Serve(Handler handler) { handler_ = std::move(handler); }
  const std::vector<HttpRequest>& Sent() const { return sent_; }

 private:
  struct Waiting {
    HttpResponse response;
    Done done;
  };

  Handler handler_;
  std::vector<HttpRequest> sent_;  // every request, in order
  std::vector<Waiting> waiting_;
};

}  // namespace engine

// A joining phone's link that counts what it carries both ways, as it crosses the network:
// each text with the frame head the TCP transport puts before it. Heartbeats and greetings
// are the transport's own and are not counted. Wraps the real link, which it owns.
#pragma once

#include "net/Link.h"

#include <cstddef>
#include <memory>
#include <string>

namespace sim {

class CountingLink final : public net::Link {
 public:
  static constexpr std::size_t kFrameHead = 5;  // bytes: the length and the kind

  explicit CountingLink(std::unique_ptr<net::Link> inner) : inner_(std::move(inner)) {}

  void Open(Handlers handlers) override;
  void Send(std::string text) override;
  void Close() override { inner_->Close(); }
  void Poll() override { inner_->Poll(); }

  std::size_t BytesCarried() const { return bytes_; }

 private:
  std::unique_ptr<net::Link> inner_;
  std::size_t bytes_ = 0;
};

}  // namespace sim

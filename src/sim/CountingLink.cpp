/*
 * Counts outgoing texts in Send and incoming ones by wrapping the receive handler in Open: 20
 * bytes of text add 25, even when the caller gave no receiver.
 */
#include "sim/CountingLink.h"

#include <string_view>
#include <utility>

namespace sim {

void CountingLink::Open(Handlers handlers) {
  auto received = std::move(handlers.received);
  handlers.received = [this, received = std::move(received)](std::string_view text) {
    bytes_ += kFrameHead + text.size();
    if (received) {
      received(text);
    }
  };
  inner_->Open(std::move(handlers));
}

void CountingLink::Send(std::string text) {
  bytes_ += kFrameHead + text.size();
  inner_->Send(std::move(text));
}

}  // namespace sim

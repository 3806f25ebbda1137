// The side that runs a shared table: many phones, each known only by the connection it came
// on (a PeerId the hub assigns), never by anything a phone writes in a record. Carries whole
// texts and knows nothing of blackjack; caps, rate limits and heartbeats belong to the
// implementation, which drops a misbehaving peer itself and reports it as left.
// Handlers run only from Poll, on the thread that calls it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace net {

using PeerId = std::uint32_t;  // never reused while the hub lives; 0 names no peer

class Hub {
 public:
  struct Handlers {
    // A phone connected; `address` is what the transport knows of it (for a network
    // socket, its address as text), for display and logs only.
    std::function<void(PeerId peer, std::string_view address)> joined;
    std::function<void(PeerId peer, std::string_view text)> received;  // in sending order
    std::function<void(PeerId peer, std::string_view reason)> left;    // closed, lost or dropped
  };

  virtual ~Hub() = default;

  // Starts accepting phones. The handlers replace any given before.
  virtual void Start(Handlers handlers) = 0;
  // Queues a text for one phone; a peer that has left is ignored.
  virtual void Send(PeerId peer, std::string text) = 0;
  // Ends one phone's connection; `left` is not called for it.
  virtual void Drop(PeerId peer, std::string_view reason) = 0;
  // Ends every connection and stops accepting.
  virtual void Stop() = 0;
  // The receiver could not use a text the peer sent (unreadable, or refused by the table);
  // `reason` is for the log. A hub that guards its peers counts it against the peer and may
  // drop it, reporting it as left; one that does not ignores it.
  virtual void Refused(PeerId /*peer*/, std::string_view /*reason*/) {}
  // Hands everything that arrived since the last call to the handlers.
  virtual void Poll() = 0;
};

}  // namespace net

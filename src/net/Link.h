// A phone's connection to whoever runs its shared table: the hosting phone on the local
// network, a room of the game server, or a practice room in the same process. It carries
// whole texts in order and knows nothing of blackjack. Framing, size caps, heartbeats and
// reconnection belong to the implementation; the table sees whole texts or nothing.
// Handlers run only from Poll, on the thread that calls it (the game's main loop), so a
// transport that reads on another thread queues what it reads until then.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace net {

class Link {
 public:
  struct Handlers {
    std::function<void()> opened;                         // the peer accepted the connection
    std::function<void(std::string_view text)> received;  // one whole text, in sending order
    std::function<void(std::string_view reason)> lost;    // broke without Close; nothing follows
  };

  virtual ~Link() = default;

  // Starts connecting. The handlers replace any given before.
  virtual void Open(Handlers handlers) = 0;
  // Queues a text for the peer; texts leave in the order they were sent. Before the link is
  // open they wait; after it is lost or closed they are dropped.
  virtual void Send(std::string text) = 0;
  // Ends the connection; no handler is called for it afterwards.
  virtual void Close() = 0;
  // Hands everything that arrived since the last call to the handlers.
  virtual void Poll() = 0;
};

}  // namespace net

// A hub and its links inside one process: queues in memory carry whole texts between the
// side that runs a table and its phones, and nothing moves until someone polls. It backs the
// practice room with bots and the simulator's shared tables, where several phones and their
// host run on one main loop. Order per direction is kept; it counts the bytes it carries.
#pragma once

#include "net/Hub.h"
#include "net/Link.h"

#include <cstddef>
#include <memory>
#include <string>

namespace net {

class InProcessHub : public Hub {
 public:
  InProcessHub();
  ~InProcessHub() override;
  InProcessHub(const InProcessHub&) = delete;
  InProcessHub& operator=(const InProcessHub&) = delete;

  // A new phone's link to this hub; `address` is what the hub reports for it. The link
  // may outlive the hub: once the hub is gone it reports itself lost.
  std::unique_ptr<Link> MakeLink(std::string address);

  void Start(Handlers handlers) override;
  void Send(PeerId peer, std::string text) override;
  void Drop(PeerId peer, std::string_view reason) override;
  void Stop() override;
  void Poll() override;

  // Bytes of text queued in either direction since the hub was made.
  std::size_t BytesCarried() const;

  struct Exchange;

 private:
  std::shared_ptr<Exchange> exchange_;
  Handlers handlers_;
};

}  // namespace net

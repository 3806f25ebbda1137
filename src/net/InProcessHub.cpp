/*
 * Joins a hub and its links within one process through queues in an Exchange they share, with no
 * sockets. Links put their events into one queue for the hub, and the hub puts its own into the
 * inbox of the phone concerned; handlers run only when the receiving side calls Poll. Nothing is
 * locked, so the hub and its links must not be used from different threads at once. Links share
 * ownership of the Exchange and may therefore outlive the hub.
 */
#include "net/InProcessHub.h"

#include <deque>
#include <map>
#include <utility>

namespace net {

namespace {

enum class EventKind { Joined, Text, Left };

struct Event {
  EventKind kind;
  std::string text;  // the text, the address (joined) or the reason (left)
};

struct HubEvent {
  PeerId peer;
  Event event;
};

}  // namespace

// Entries in phones are kept after a connection ends, so an id is never given out again and late
// calls for it find a disconnected phone.
struct InProcessHub::Exchange {
  struct Phone {
    std::deque<Event> inbox;  // Joined stands for "opened", Left for "lost"
    // A phone that closes by itself clears only this flag, so the hub still reads what it sent
    // before closing.
    bool connected = true;
    bool dropped = false;  // by the host: what it sent and the hub has not read is void
  };

  bool started = false;
  bool alive = true;  // the hub exists and has not stopped
  PeerId nextPeer = 1;
  std::deque<HubEvent> hubInbox;
  std::map<PeerId, Phone> phones;
  std::size_t bytes = 0;

  Phone* Connected(PeerId peer) {
    auto found = phones.find(peer);
    return found != phones.end() && found->second.connected ? &found->second : nullptr;
  }
  // Acts only on a connected phone, so an inbox gets at most one Left. That goes in behind the
  // texts already queued, which the phone can still read first.
  void Disconnect(PeerId peer, std::string reason) {
    if (Phone* phone = Connected(peer)) {
      phone->connected = false;
      phone->dropped = true;
      phone->inbox.push_back({EventKind::Left, std::move(reason)});
    }
  }
};

namespace {

class InProcessLink : public Link {
 public:
  InProcessLink(std::shared_ptr<InProcessHub::Exchange> exchange, std::string address)
      : exchange_(std::move(exchange)), address_(std::move(address)) {}
  ~InProcessLink() override { InProcessLink::Close(); }
  InProcessLink(const InProcessLink&) = delete;
  InProcessLink& operator=(const InProcessLink&) = delete;

  // A second call only replaces the handlers; the link keeps its id and does not join again.
  void Open(Handlers handlers) override {
    handlers_ = std::move(handlers);
    if (peer_ != 0) {
      return;
    }
    peer_ = exchange_->nextPeer++;
    exchange_->phones[peer_];
    // The entry is made even when the hub has stopped, so that the refusal has an inbox to wait in
    // and arrives through Poll like any other loss.
    if (!exchange_->alive) {
      exchange_->Disconnect(peer_, "the room is closed");
      return;
    }
    exchange_->hubInbox.push_back({peer_, {EventKind::Joined, address_}});
  }

  // Works from Open on, even before the opened handler has run, as the hub reads Joined first.
  // Without a connection the text is dropped and not counted.
  void Send(std::string text) override {
    if (peer_ == 0 || exchange_->Connected(peer_) == nullptr) {
      return;
    }
    exchange_->bytes += text.size();
    exchange_->hubInbox.push_back({peer_, {EventKind::Text, std::move(text)}});
  }

  // Harmless when repeated. Texts still in the inbox are no longer delivered, and lost is not
  // called for the phone's own closing.
  void Close() override {
    if (peer_ == 0 || exchange_->Connected(peer_) == nullptr) {
      closed_ = true;
      return;
    }
    exchange_->phones[peer_].connected = false;
    exchange_->hubInbox.push_back({peer_, {EventKind::Left, "closed by the phone"}});
    closed_ = true;
  }

  void Poll() override {
    if (peer_ == 0 || closed_) {
      return;
    }
    auto& inbox = exchange_->phones[peer_].inbox;
    // The flag is tested on each round because a handler may close the link. Each event leaves the
    // queue before its handler runs, so a nested Poll cannot deliver it twice.
    while (!inbox.empty() && !closed_) {
      Event event = std::move(inbox.front());
      inbox.pop_front();
      Deliver(event);
    }
  }

 private:
  void Deliver(const Event& event) {
    switch (event.kind) {
      case EventKind::Joined:
        if (handlers_.opened) {
          handlers_.opened();
        }
        break;
      case EventKind::Text:
        if (handlers_.received) {
          handlers_.received(event.text);
        }
        break;
      case EventKind::Left:
        // Set before the handler runs, so a Poll from inside it returns at once.
        closed_ = true;
        if (handlers_.lost) {
          handlers_.lost(event.text);
        }
        break;
    }
  }

  std::shared_ptr<InProcessHub::Exchange> exchange_;
  std::string address_;
  Handlers handlers_;
  PeerId peer_ = 0;
  bool closed_ = false;
};

}  // namespace

InProcessHub::InProcessHub() : exchange_(std::make_shared<Exchange>()) {}

InProcessHub::~InProcessHub() { InProcessHub::Stop(); }

std::unique_ptr<Link> InProcessHub::MakeLink(std::string address) {
  return std::make_unique<InProcessLink>(exchange_, std::move(address));
}

// After Stop the hub cannot be started again: alive stays false, and so does started. Links opened
// before the first Start wait in the queue until then.
void InProcessHub::Start(Handlers handlers) {
  handlers_ = std::move(handlers);
  exchange_->started = exchange_->alive;
}

void InProcessHub::Send(PeerId peer, std::string text) {
  if (Exchange::Phone* phone = exchange_->Connected(peer)) {
    exchange_->bytes += text.size();
    phone->inbox.push_back({EventKind::Text, std::move(text)});
  }
}

// With the reason "idle" the phone reads "dropped by the host: idle".
void InProcessHub::Drop(PeerId peer, std::string_view reason) {
  exchange_->Disconnect(peer, std::string("dropped by the host: ").append(reason));
}

// The early return lets the destructor follow an explicit Stop without effect. Phones learn of the
// end at their next Poll, while events the hub has not read are discarded.
void InProcessHub::Stop() {
  if (!exchange_->alive) {
    return;
  }
  exchange_->alive = false;
  exchange_->started = false;
  for (auto& [peer, phone] : exchange_->phones) {
    exchange_->Disconnect(peer, "the room is closed");
  }
  exchange_->hubInbox.clear();
}

void InProcessHub::Poll() {
  if (!exchange_->started) {
    return;
  }
  auto& inbox = exchange_->hubInbox;
  // A handler may call Stop, which empties this queue. The current event has been moved out by
  // then and stays valid, and the loop ends.
  while (!inbox.empty() && exchange_->started) {
    HubEvent next = std::move(inbox.front());
    inbox.pop_front();
    // If a phone queued two texts and is dropped while the first is handled, the second is skipped
    // here.
    if (exchange_->phones[next.peer].dropped) {
      continue;
    }
    switch (next.event.kind) {
      case EventKind::Joined:
        // Queued before the joined handler runs, so the phone sees itself opened ahead of any text
        // that handler sends.
        exchange_->phones[next.peer].inbox.push_back({EventKind::Joined, {}});
        if (handlers_.joined) {
          handlers_.joined(next.peer, next.event.text);
        }
        break;
      case EventKind::Text:
        if (handlers_.received) {
          handlers_.received(next.peer, next.event.text);
        }
        break;
      case EventKind::Left:
        if (handlers_.left) {
          handlers_.left(next.peer, next.event.text);
        }
        break;
    }
  }
}

// Counts text sizes in both directions when they are queued, whether or not they are later read.
std::size_t InProcessHub::BytesCarried() const { return exchange_->bytes; }

}  // namespace net

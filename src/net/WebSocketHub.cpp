/*
 * Bridges the server's network thread and the thread that calls Poll. The server's callbacks keep
 * `peers` up to date and push events into the mailbox; Poll empties the mailbox and calls the
 * handlers. Send and Drop come from the caller's side and reach a connection through `peers`,
 * which both sides use and which is therefore touched only under the mutex. The network callbacks
 * use neither `dropped` nor the caller's handlers, so these have no lock.
 */
#include "net/WebSocketHub.h"

#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "net/Mailbox.h"

namespace net {
namespace {

struct Joined {
  PeerId peer;
  std::string address;
};
struct Received {
  PeerId peer;
  std::string text;
};
struct Left {
  PeerId peer;
  std::string reason;
};
using HubEvent = std::variant<Joined, Received, Left>;

}  // namespace

struct WebSocketHub::Impl {
  WebSocketServer::Options options;
  Handlers handlers;
  Mailbox<HubEvent> mailbox;
  std::mutex mutex;  // guards `peers`, which the network thread fills
  std::unordered_map<PeerId, WebSocketServer::ConnectionPtr> peers;
  std::unordered_set<PeerId> dropped;  // by Drop; their late events are not handed on
  std::unique_ptr<WebSocketServer> server;
  std::string startError;

  // Copies the pointer out under the lock, so the caller uses the connection with the mutex
  // released.
  WebSocketServer::ConnectionPtr Find(PeerId peer) {
    const std::lock_guard lock(mutex);
    const auto found = peers.find(peer);
    return found == peers.end() ? nullptr : found->second;
  }

  WebSocketServer::ConnectionPtr Forget(PeerId peer) {
    const std::lock_guard lock(mutex);
    const auto found = peers.find(peer);
    if (found == peers.end()) {
      return nullptr;
    }
    auto connection = std::move(found->second);
    peers.erase(found);
    return connection;
  }

  WebSocketServer::Handlers NetworkHandlers() {
    return {
        .joined =
            [this](const WebSocketServer::ConnectionPtr& connection) {
              {
                // The map is filled before Joined is pushed, so a joined handler that answers the
                // newcomer at once finds its connection.
                const std::lock_guard lock(mutex);
                peers.emplace(connection->Id(), connection);
              }
              mailbox.Push(Joined{connection->Id(), connection->Address()});
            },
        .received =
            [this](const WebSocketServer::ConnectionPtr& connection, std::string_view text) {
              mailbox.Push(Received{connection->Id(), std::string(text)});
            },
        .left =
            [this](const WebSocketServer::ConnectionPtr& connection, std::string_view reason) {
              // From here on a Send to this peer finds nothing and is silently dropped, even if
              // Poll has not yet reported the leaving.
              Forget(connection->Id());
              mailbox.Push(Left{connection->Id(), std::string(reason)});
            },
    };
  }
};

WebSocketHub::WebSocketHub(WebSocketServer::Options options) : impl_(std::make_unique<Impl>()) {
  impl_->options = std::move(options);
}

WebSocketHub::~WebSocketHub() { Stop(); }

std::uint16_t WebSocketHub::Port() const { return impl_->server ? impl_->server->Port() : 0; }

const std::string& WebSocketHub::StartError() const { return impl_->startError; }

void WebSocketHub::Start(Handlers handlers) {
  impl_->handlers = std::move(handlers);
  if (impl_->server) {
    return;
  }
  impl_->server = std::make_unique<WebSocketServer>(impl_->options, impl_->NetworkHandlers());
  if (auto error = impl_->server->Start()) {
    impl_->startError = std::move(*error);
    // With the server gone, Port gives 0 and a later Start tries again.
    impl_->server.reset();
  }
}

void WebSocketHub::Send(PeerId peer, std::string text) {
  if (auto connection = impl_->Find(peer)) {
    connection->Send(std::make_shared<const std::string>(std::move(text)));
  }
}

void WebSocketHub::Drop(PeerId peer, std::string_view reason) {
  // Marked even if the connection is already forgotten: its Left may still wait in the mailbox,
  // and the caller is not told of a leaving it asked for.
  impl_->dropped.insert(peer);
  if (auto connection = impl_->Forget(peer)) {
    connection->Drop(std::string(reason));
  }
}

void WebSocketHub::Stop() {
  if (!impl_->server) {
    return;
  }
  impl_->server->Stop();
  {
    const std::lock_guard lock(impl_->mutex);
    impl_->peers.clear();
  }
  impl_->server.reset();
  // Events still in the mailbox are discarded, so they do not reach the handlers at a later Poll.
  impl_->mailbox.TakeAll();
}

void WebSocketHub::Poll() {
  for (auto& event : impl_->mailbox.TakeAll()) {
    const auto& h = impl_->handlers;
    const PeerId peer = std::visit([](const auto& e) { return e.peer; }, event);
    if (impl_->dropped.contains(peer)) {
      // The mark lasts until the peer's Left comes through. If 3 is dropped while Received and
      // Left from 3 wait, the first is skipped, and the second clears the mark and is skipped too.
      if (std::holds_alternative<Left>(event)) {
        impl_->dropped.erase(peer);
      }
      continue;
    }
    if (const auto* joined = std::get_if<Joined>(&event)) {
      if (h.joined) {
        h.joined(peer, joined->address);
      }
    } else if (const auto* received = std::get_if<Received>(&event)) {
      if (h.received) {
        h.received(peer, received->text);
      }
    } else if (h.left) {
      h.left(peer, std::get<Left>(event).reason);
    }
  }
}

}  // namespace net

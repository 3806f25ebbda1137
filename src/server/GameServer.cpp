/*
 * Carries a connection from its handshake into a room and out again. Joined files it in the map of
 * its network thread and starts a deadline; its join record goes through Join or Resume, which
 * settle the room, and later records are posted to that room's loop. A room may run on another
 * thread than the connection, so work for it is handed over by post. The maps have no lock,
 * because the network callbacks and the deadline use just the map of the connection's own thread.
 * Shutdown closes the rooms first and stops the network last.
 */
#include "server/GameServer.h"

#include <algorithm>
#include <boost/asio/post.hpp>
#include <charconv>
#include <future>
#include <thread>

#include "engine/Log.h"
#include "multiplayer/RecordText.h"
#include "server/RoomMessages.h"

namespace server {
namespace {

constexpr int kLowestLevel = 1;
constexpr int kHighestLevel = 5;

struct Target {
  int level = kLowestLevel;
  bool routed = false;
  std::string resume;
};

// "/?level=3&routed=1&resume=TOKEN"; anything else in the query is ignored.
std::optional<Target> ReadTarget(std::string_view target) {
  // Absent names keep their defaults, so a path without a query means level 1, not routed and no
  // token.
  Target read;
  const auto query = target.find('?');
  if (query == std::string_view::npos) {
    return read;
  }
  auto rest = target.substr(query + 1);
  while (!rest.empty()) {
    // Cuts off one pair per turn: from "level=3&routed=1" it takes "level=3" and leaves
    // "routed=1". With no further "&" the rest becomes empty and the loop ends.
    const auto amp = rest.find('&');
    const auto pair = rest.substr(0, amp);
    rest = amp == std::string_view::npos ? std::string_view{} : rest.substr(amp + 1);
    const auto eq = pair.find('=');
    const auto name = pair.substr(0, eq);
    const auto value = eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1);
    if (name == "level") {
      // The whole value must be a number from 1 to 5. "3" passes; "3x" stops short of the value's
      // end and an empty value sets the error, and both refuse the handshake instead of falling
      // back to level 1.
      const auto [end, error] =
          std::from_chars(value.data(), value.data() + value.size(), read.level);
      if (error != std::errc{} || end != value.data() + value.size() || read.level < kLowestLevel ||
          read.level > kHighestLevel) {
        return std::nullopt;
      }
    } else if (name == "routed") {
      read.routed = value == "1";
    } else if (name == "resume") {
      read.resume = value;
    }
  }
  return read;
}

}  // namespace

// Members are built in declaration order, so the social parameter is still filled when the
// network's initializer tests it, and is moved away only at the end. At least one client map is
// made, so index 0 exists even when the options ask for 0 threads.
GameServer::GameServer(Options options, RoomDirectory& directory,
                       std::unique_ptr<SocialService> social)
    : options_(std::move(options)),
      clients_(std::max<std::size_t>(1, options_.network.threads)),
      network_(options_.network,
               {
                   .joined = [this](const auto& c) { Joined(c); },
                   .received = [this](const auto& c, std::string_view t) { Received(c, t); },
                   .left = [this](const auto& c, std::string_view r) { Left(c, r); },
                   .http = social ? HttpHandler() : nullptr,
                   .httpBodyLimit = &SocialRoutes::BodyLimit,
               }),
      rooms_(
          directory,
          [this](std::size_t n) -> boost::asio::io_context& {
            // The remainder maps whatever n the registry passes to an existing loop: with 4
            // threads, 6 gives loop 2.
            return network_.Context(n % network_.Threads());
          },
          options_.room),
      social_(std::move(social)) {}

GameServer::~GameServer() {
  // Every room's table ends on its own thread.
  if (!stopped_) {
    Shutdown("the server is stopping");
  }
  // Clients and rooms hold connections, which must go before the event loops do.
  for (auto& clients : clients_) {
    // clients_ is declared ahead of network_ and would be destroyed after it, leaving timers and
    // connections without their loops, so the maps are emptied by hand. rooms_ is declared after
    // network_ and goes before it by itself.
    clients.clear();
  }
}

std::optional<std::string> GameServer::Start() { return network_.Start(); }

std::function<void(net::HttpRequest, net::HttpReply)> GameServer::HttpHandler() {
  return [this](net::HttpRequest request, net::HttpReply reply) {
    social_->Serve(std::move(request), std::move(reply));
  };
}

void GameServer::Joined(const net::WebSocketServer::ConnectionPtr& connection) {
  auto& clients = clients_[connection->Thread()];
  Client client{connection, kLowestLevel, false, {}, nullptr, nullptr};
  const auto target = ReadTarget(connection->Target());
  if (!target) {
    // This client never enters the map, so later records and the leaving of this connection find
    // no entry and are passed over.
    Refuse(client, "the table level must be from 1 to 5", true);
    return;
  }
  client.level = target->level;
  client.routed = target->routed;
  client.resumeToken = target->resume;
  client.joinDeadline = std::make_unique<boost::asio::steady_timer>(
      network_.Context(connection->Thread()), options_.joinTimeout);
  // The handler holds the id and not a pointer, since the client may be gone when it runs. It runs
  // on the connection's own loop and so cannot overtake the emplace below.
  client.joinDeadline->async_wait(
      [this, peer = connection->Id(), thread = connection->Thread()](boost::system::error_code e) {
        auto& mine = clients_[thread];
        const auto found = mine.find(peer);
        // A timer that was reset reports an error, but an expiry already queued can still arrive
        // without one; the room test catches that case.
        if (e || found == mine.end() || found->second.room) {
          return;
        }
        Refuse(found->second, "no join request in time", true);
        mine.erase(found);
      });
  clients.emplace(connection->Id(), std::move(client));
}

void GameServer::Received(const net::WebSocketServer::ConnectionPtr& connection,
                          std::string_view text) {
  auto& clients = clients_[connection->Thread()];
  const auto found = clients.find(connection->Id());
  if (found == clients.end()) {
    return;
  }
  auto& client = found->second;
  auto read = multiplayer::ReadRecord(text);
  if (!read.record) {
    Refuse(client, read.refusal, false);
    client.connection->NoteFault(read.refusal);
    return;
  }
  if (client.room) {
    // The captured pointer keeps the room alive until the handler has run. The record is queued
    // behind the Admit or Resume posted earlier to the same loop.
    boost::asio::post(client.room->Loop(),
                      [room = client.room, peer = connection->Id(), r = std::move(*read.record)] {
                        room->Receive(peer, r);
                      });
    return;
  }
  if (const auto* join = std::get_if<multiplayer::PlayerData>(&*read.record)) {
    Join(client, *join);
  } else {
    Refuse(client, "join a room first", false);
  }
}

// A resume token from the handshake wins over the record: the record's contents then go unused,
// yet it takes a join record to set the resume off.
void GameServer::Join(Client& client, const multiplayer::PlayerData& join) {
  if (!client.resumeToken.empty()) {
    return Resume(client);
  }
  const bool privateRoom = join.action == "room_request";
  if (privateRoom && !IsRoomId(join.room_id)) {
    return Refuse(client, "a private room is named by 1 to 9 digits", true);
  }
  auto placement = rooms_.Place(client.level, privateRoom ? join.room_id : "", client.routed);
  if (auto* room = std::get_if<std::shared_ptr<Room>>(&placement)) {
    // Set before Admit has run, so that the next record goes to the room and is not taken for a
    // second join. Resetting the timer cancels the deadline.
    client.room = *room;
    client.joinDeadline.reset();
    boost::asio::post(client.room->Loop(),
                      [room = client.room, c = client.connection, join] { room->Admit(c, join); });
  } else if (const auto* sendOn = std::get_if<SendOn>(&placement)) {
    // The level travels along and routed=1 marks the move, in the form ReadTarget reads: a level 3
    // client gets the url followed by "?level=3&routed=1".
    auto url = sendOn->url + "?level=" + std::to_string(client.level) + "&routed=1";
    engine::Log().info("peer {} ({}) sent on to {}", client.connection->Id(),
                       client.connection->Address(), url);
    client.connection->Send(Moved(url));
    client.connection->Drop("sent on to " + url);
  } else {
    Refuse(client, std::get<NoPlace>(placement).reason, true);
  }
}

// An unknown token ends in a refusal and a drop; the client is not given a new seat instead.
void GameServer::Resume(Client& client) {
  auto room = rooms_.RoomOfToken(client.resumeToken);
  if (!room) {
    return Refuse(client, "that seat is no longer held; join again", true);
  }
  client.room = room;
  client.joinDeadline.reset();
  boost::asio::post(room->Loop(),
                    [room, c = client.connection, t = client.resumeToken] { room->Resume(c, t); });
}

void GameServer::Refuse(const Client& client, std::string_view reason, bool drop) {
  engine::Log().warn("refused peer {} ({}): {}", client.connection->Id(),
                     client.connection->Address(), reason);
  // Sent ahead of the drop, so that the reason goes out first. Without a drop the client stays in
  // the map and may try again.
  client.connection->Send(Error(reason));
  if (drop) {
    client.connection->Drop(std::string(reason));
  }
}

void GameServer::Left(const net::WebSocketServer::ConnectionPtr& connection,
                      std::string_view reason) {
  auto& clients = clients_[connection->Thread()];
  const auto found = clients.find(connection->Id());
  if (found == clients.end()) {
    return;
  }
  engine::Log().info("peer {} ({}) left: {}", connection->Id(), connection->Address(), reason);
  if (auto room = found->second.room) {
    // Any reason but the client's own close counts as broken, a drop by this server included.
    const bool broken = reason != net::WebSocketServer::kClosedByClient;
    boost::asio::post(room->Loop(),
                      [room, peer = connection->Id(), broken] { room->Leave(peer, broken); });
  }
  clients.erase(found);
}

// Blocks until the rooms have closed, so it must not be called on a network thread: a room whose
// loop runs there could never get to its Close.
void GameServer::Shutdown(std::string_view reason) {
  std::vector<std::future<void>> closed;
  for (auto& room : rooms_.Rooms()) {
    // Shared, so that the promise lives on past this turn of the loop until the handler has set
    // it.
    auto done = std::make_shared<std::promise<void>>();
    closed.push_back(done->get_future());
    boost::asio::post(room->Loop(), [room, done, r = std::string(reason)] {
      room->Close(r);
      done->set_value();
    });
  }
  // Waiting starts only after the last post, so rooms on different loops can close side by side.
  for (auto& future : closed) {
    future.wait();
  }
  stopped_ = true;
  if (social_) {
    social_->Stop();
  }
  // A second at most for the last words to leave.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  // Looks again after 10 ms, about 100 times at most, and ends early once no connection is left.
  while (network_.Connections() > 0 && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  network_.Stop();
}

}  // namespace server

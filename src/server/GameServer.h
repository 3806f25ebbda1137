// The game server of one process: the listening WebSocket server, the phones that have not
// yet joined a room, and the rooms. A phone says which table level it wants in the path of
// its handshake ("/?level=3"), then sends its join or private-room request; until then it
// holds no place, and one that says nothing within the join time is let go. With a social
// service, a request on the same port that is not an upgrade is one of its HTTP paths.
#pragma once

#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "multiplayer/TableRecords.h"
#include "net/WebSocketServer.h"
#include "server/RoomDirectory.h"
#include "server/RoomRegistry.h"
#include "server/SocialService.h"

namespace server {

class GameServer {
 public:
  struct Options {
    net::WebSocketServer::Options network;
    Room::Settings room;                           // time scale, resume grace
    std::chrono::milliseconds joinTimeout{10000};  // from the upgrade to the join request
  };

  GameServer(Options options, RoomDirectory& directory,
             std::unique_ptr<SocialService> social = nullptr);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  std::optional<std::string> Start();
  std::uint16_t Port() const { return network_.Port(); }
  // Tells every room's players that it closes, lets the words go out, then stops.
  void Shutdown(std::string_view reason);

  std::size_t Connections() const { return network_.Connections(); }
  std::size_t RoomCount() { return rooms_.RoomCount(); }

 private:
  struct Client {
    net::WebSocketServer::ConnectionPtr connection;
    int level = 1;
    bool routed = false;      // sent here by another process
    std::string resumeToken;  // from the handshake: the phone comes back to its seat
    std::shared_ptr<Room> room;
    std::unique_ptr<boost::asio::steady_timer> joinDeadline;
  };
  using Clients = std::unordered_map<net::PeerId, Client>;  // of one network thread

  std::function<void(net::HttpRequest, net::HttpReply)> HttpHandler();
  void Joined(const net::WebSocketServer::ConnectionPtr& connection);
  void Received(const net::WebSocketServer::ConnectionPtr& connection, std::string_view text);
  void Left(const net::WebSocketServer::ConnectionPtr& connection, std::string_view reason);
  void Join(Client& client, const multiplayer::PlayerData& join);
  void Resume(Client& client);
  void Refuse(const Client& client, std::string_view reason, bool drop);

  Options options_;
  std::vector<Clients> clients_;  // one map per network thread, touched only by it
  net::WebSocketServer network_;
  RoomRegistry rooms_;
  // Goes before the loops: its workers still hold replies to their connections.
  std::unique_ptr<SocialService> social_;
  bool stopped_ = false;
};

}  // namespace server

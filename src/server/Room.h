// One room of the game server: up to five phones, the seats they hold and what they say to
// each other. A room lives on one event-loop thread for its whole life; everything below is
// called there (others post to its executor), so it needs no lock. What a phone sends is
// checked against who it is: its seat comes from its connection, never from the text.
#pragma once

#include <array>
#include <boost/asio/io_context.hpp>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/WebSocketServer.h"
#include "server/ClientMessage.h"
#include "server/RoomMessages.h"

namespace server {

struct RoomKey {
  int level = 0;
  int number = 0;         // shown to the players as "Room N"
  std::string privateId;  // empty for a public room
  bool operator==(const RoomKey&) const = default;
};

class Room {
 public:
  static constexpr int kPlaces = 5;
  using Released = std::function<void(const RoomKey&)>;  // a place was given back

  Room(boost::asio::io_context& loop, RoomKey key, double timeScale, Released released);

  const RoomKey& Key() const { return key_; }
  boost::asio::io_context& Loop() { return loop_; }

  // On the room's thread:
  void Admit(const net::WebSocketServer::ConnectionPtr& connection, const JoinRequest& join);
  void Receive(net::PeerId peer, const ClientMessage& message);
  void Leave(net::PeerId peer);
  void Close(std::string_view reason);

 private:
  struct Member {
    net::WebSocketServer::ConnectionPtr connection;
    SeatedPlayer player;  // seat -1 while standing
  };

  Member* Find(net::PeerId peer);
  // Answers and logs a refusal; a fault also counts against the phone's guard (a lost race
  // for a seat is not one).
  void Refuse(const Member& member, std::string_view reason, bool fault = true);
  void Broadcast(const SharedText& text, net::PeerId except = 0);
  void TakeSeat(Member& member, int seat);
  void FreeSeat(Member& member);
  std::vector<SeatedPlayer> Seated() const;

  boost::asio::io_context& loop_;
  RoomKey key_;
  double timeScale_;
  Released released_;
  std::vector<Member> members_;
  std::array<net::PeerId, kPlaces> seats_{};  // 0: free
};

}  // namespace server

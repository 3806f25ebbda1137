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

#include "net/ResumeBook.h"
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

class Room : public std::enable_shared_from_this<Room> {
 public:
  static constexpr int kPlaces = 5;

  // How the room tells its process what changed.
  struct Hooks {
    std::function<void(const RoomKey&)> released;  // a place was given back
    // A resume token now names a player of `room`, or (with nullptr) no longer does.
    std::function<void(const std::string& token, Room* room)> token;
  };

  struct Settings {
    double timeScale = 1.0;
    std::chrono::steady_clock::duration resumeGrace = std::chrono::seconds(60);
    net::SteadyClock clock = net::RealSteadyClock();
  };

  Room(boost::asio::io_context& loop, RoomKey key, Settings settings, Hooks hooks);

  const RoomKey& Key() const { return key_; }
  boost::asio::io_context& Loop() { return loop_; }

  // On the room's thread. Peers are named by the connection they speak on now.
  void Admit(const net::WebSocketServer::ConnectionPtr& connection, const JoinRequest& join);
  // A new connection presents the token of a player whose connection broke: it is that
  // player again, in the same seat. Refused (and ended) when the token is not held.
  void Resume(const net::WebSocketServer::ConnectionPtr& connection, const std::string& token);
  void Receive(net::PeerId peer, const ClientMessage& message);
  // The connection ended; `broken` unless the phone closed it on purpose. A seated
  // player whose connection broke keeps the seat for the resume grace.
  void Leave(net::PeerId peer, bool broken);
  void Close(std::string_view reason);

 private:
  struct Member {
    net::PeerId id = 0;                              // its first connection's; kept across resumes
    net::WebSocketServer::ConnectionPtr connection;  // empty while held for a resume
    std::string token;
    SeatedPlayer player;  // seat -1 while standing
  };

  Member* Find(net::PeerId connectionPeer);
  // Answers and logs a refusal; a fault also counts against the phone's guard (a lost race
  // for a seat is not one).
  void Refuse(const Member& member, std::string_view reason, bool fault = true);
  void Broadcast(const SharedText& text, const Member* except = nullptr);
  void TakeSeat(Member& member, int seat);
  void FreeSeat(Member& member);
  void Depart(net::PeerId member);
  void ExpireHeld();
  std::vector<SeatedPlayer> Seated() const;

  boost::asio::io_context& loop_;
  RoomKey key_;
  Settings settings_;
  Hooks hooks_;
  std::vector<Member> members_;
  std::array<net::PeerId, kPlaces> seats_{};  // member ids; 0: free
  net::ResumeBook resume_;
};

}  // namespace server

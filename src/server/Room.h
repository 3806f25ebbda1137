// One room of the game server: up to five phones at one shared table. The table's rounds
// are run by the shared host (RoomTable); the room admits phones, turns their online-room
// records into the host's words, carries the host's records back to each phone's current
// connection, and holds a player's place while a broken connection comes back. A room lives
// on one event-loop thread for its whole life; everything below is called there (others
// post to its loop), so it needs no lock.
#pragma once

#include <boost/asio/io_context.hpp>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameRecords.h"
#include "multiplayer/TableRecords.h"
#include "net/ResumeBook.h"
#include "net/WebSocketServer.h"
#include "server/RoomTable.h"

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

  Room(boost::asio::io_context& loop, RoomKey key, core::LevelData limits, Settings settings,
       Hooks hooks);
  ~Room();
  Room(const Room&) = delete;
  Room& operator=(const Room&) = delete;

  const RoomKey& Key() const { return key_; }
  boost::asio::io_context& Loop() { return loop_; }

  // On the room's thread. Peers are named by the connection they speak on now.
  void Admit(const net::WebSocketServer::ConnectionPtr& connection,
             const multiplayer::PlayerData& join);
  // A new connection presents the token of a player whose connection broke: it is that
  // player again, in the same seat. Refused (and ended) when the token is not held.
  void Resume(const net::WebSocketServer::ConnectionPtr& connection, const std::string& token);
  void Receive(net::PeerId peer, const multiplayer::AnyRecord& record);
  // The connection ended; `broken` unless the phone closed it on purpose. A player whose
  // connection broke keeps its place for the resume grace.
  void Leave(net::PeerId peer, bool broken);
  void Close(std::string_view reason);
  int TableRound() const { return table_ ? table_->TableRound() : 0; }

 private:
  struct Member {
    net::PeerId id = 0;  // its first connection's; kept across resumes, the host's name for it
    net::WebSocketServer::ConnectionPtr connection;  // empty while held for a resume
    std::string token;
    // What the host said while the member was held, for its next connection, in order.
    std::vector<std::shared_ptr<const std::string>> missed;
    std::size_t missedBytes = 0;
  };
  // The most a held member is kept of what it missed; what comes after is not kept.
  static constexpr std::size_t kMissedBytes = 1 << 20;

  Member* Find(net::PeerId connectionPeer);
  Member* Named(net::PeerId member);
  void Refuse(const Member& member, std::string_view reason);
  void Deliver(net::PeerId member, std::shared_ptr<const std::string> text);
  void Depart(net::PeerId member, std::string_view reason);
  void ExpireHeld();

  boost::asio::io_context& loop_;
  RoomKey key_;
  core::LevelData limits_;
  Settings settings_;
  Hooks hooks_;
  std::vector<Member> members_;
  net::ResumeBook resume_;
  std::unique_ptr<RoomTable> table_;  // while anyone is in the room
};

}  // namespace server

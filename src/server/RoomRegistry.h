// The rooms of this process and the places taken in them: a player asking for a table level
// gets a room of that level with a free place, here or (through the shared directory) in
// another process, or a new room here; a private room is found by its id or opened. Places
// are counted from the moment they are promised, so a room never takes a sixth player.
// Called from every network thread; one lock guards the book.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "server/Room.h"
#include "server/RoomDirectory.h"

namespace server {

struct SendOn {
  std::string url;  // the process that holds the room
};
struct NoPlace {
  std::string reason;
};
using Placement = std::variant<std::shared_ptr<Room>, SendOn, NoPlace>;

// Whether `id` can name a private room: 1 to 9 digits.
bool IsRoomId(std::string_view id);

class RoomRegistry {
 public:
  // `loopFor(n)` gives the event loop of the n-th room opened, spreading rooms over threads.
  RoomRegistry(RoomDirectory& directory,
               std::function<boost::asio::io_context&(std::size_t)> loopFor,
               Room::Settings settings);

  // A place in a public room of `level`, or in the private room `privateId` when one is
  // named. `routed`: the player was sent here by another process and stays here.
  Placement Place(int level, const std::string& privateId, bool routed);
  // A player left `key`; the last one out closes the room.
  void Release(const RoomKey& key);

  // The room whose player holds this resume token, if any.
  std::shared_ptr<Room> RoomOfToken(const std::string& token);

  std::vector<std::shared_ptr<Room>> Rooms();
  std::size_t RoomCount();

 private:
  struct Entry {
    std::shared_ptr<Room> room;
    int places = 0;  // taken or promised
  };

  Placement PlacePublic(int level, bool routed);
  Placement PlacePrivate(int level, const std::string& id);
  std::shared_ptr<Room> Open(RoomKey key);
  Entry* FindLocked(const RoomKey& key);

  RoomDirectory& directory_;
  std::function<boost::asio::io_context&(std::size_t)> loopFor_;
  Room::Settings settings_;
  std::atomic<std::size_t> opened_{0};
  std::mutex mutex_;
  std::map<int, std::vector<Entry>> public_;                     // by level
  std::unordered_map<std::string, Entry> private_;               // by id
  std::unordered_map<std::string, std::weak_ptr<Room>> tokens_;  // resume token -> room
};

}  // namespace server

// What the server processes of one deployment share about their rooms: which process holds
// a room with a free place at a table level, which holds a private room, and room numbers
// unique among them. A room lives in one process; the others send its players on to it.
// Every call may come from any network thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

class RoomDirectory {
 public:
  virtual ~RoomDirectory() = default;

  // A fresh room number, never handed out twice.
  virtual int NextRoomNumber() = 0;
  // The address of another live process with a room of `level` that has a free place.
  virtual std::optional<std::string> ElsewhereWithFreePlace(int level) = 0;
  // Takes the private room `id` for this process, or names the live process that holds it.
  virtual std::optional<std::string> ClaimPrivate(std::string_view id) = 0;
  // This process's room `number` of `level` now has `players` of its five places taken
  // (public rooms only; a full one is no longer offered).
  virtual void PublishPublic(int number, int level, int players) = 0;
  // The room is closed; a private one may be opened again anywhere.
  virtual void RemovePublic(int number, int level) = 0;
  virtual void RemovePrivate(std::string_view id) = 0;
};

}  // namespace server

// One person of the social network as the friends manager holds them: a friend, the sender of
// an invitation to a private room, or a friend who newly joined. A record shared by the
// manager's lists and the rows that show it, so a picture that arrives after the row was
// made lands in the record, never in a row that is gone.
#pragma once

#include "engine/Sprite.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}  // namespace engine

namespace services {

struct FriendData : std::enable_shared_from_this<FriendData> {
  static constexpr std::size_t kMaxIdDigits = 20;  // ids are decimal 64-bit numbers

  std::string Name;
  std::string Id;            // the person's id on the social network
  std::string RoomID;        // an invitation's private room
  std::string InvitationID;  // an invitation's id on the social network
  engine::SpriteRef Photo;   // null until downloaded

  // Whether `text` is an id of the social network: 1 to 20 decimal digits.
  static bool IsId(std::string_view text);
  // Fetches the person's square picture from the social network's public picture path
  // ("/" + Id + "/picture?type=square") into Photo; an Id that is empty (or no id) fetches
  // nothing, and a
  // failed fetch changes nothing. `done` is told when the fetch ended, whatever its outcome,
  // unless the record is gone by then.
  void DownloadPhoto(engine::Engine& engine, std::function<void()> done);
};

using FriendRef = std::shared_ptr<FriendData>;

}  // namespace services

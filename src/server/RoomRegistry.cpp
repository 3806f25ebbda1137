/*
 * Finds or opens the room a joining player goes to and counts the places taken in each. Place
 * reserves the place before the player is admitted, and the room gives it back through the
 * released hook, which ends in Release; at zero the room leaves the lists and the shared
 * directory. The lists and the token map are guarded by mutex_, as rooms on several threads reach
 * them through their hooks. Directory calls and the opening of rooms happen outside that lock, so
 * a slow directory does not hold up other players.
 */
#include "server/RoomRegistry.h"

#include <algorithm>

#include "core/GameAmounts.h"
#include "lobby/LevelController.h"

namespace server {
namespace {

// Nine digits keep the number within a 32-bit int for std::stoi: 999999999 fits, while ten digits
// might not.
constexpr std::size_t kMaxRoomIdDigits = 9;

}  // namespace

bool IsRoomId(std::string_view id) {
  return !id.empty() && id.size() <= kMaxRoomIdDigits &&
         std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

RoomRegistry::RoomRegistry(RoomDirectory& directory,
                           std::function<boost::asio::io_context&(std::size_t)> loopFor,
                           Room::Settings settings)
    : directory_(directory), loopFor_(std::move(loopFor)), settings_(std::move(settings)) {}

Placement RoomRegistry::Place(int level, const std::string& privateId, bool routed) {
  if (!privateId.empty()) {
    return PlacePrivate(level, privateId);
  }
  return PlacePublic(level, routed);
}

std::shared_ptr<Room> RoomRegistry::Open(RoomKey key) {
  // The running count lets loopFor_ spread rooms over the loops; the room stays on the one it is
  // given.
  auto& loop = loopFor_(opened_++);
  // Public tables play within the lobby's table limits, private rooms within their own.
  const auto limits = key.privateId.empty() ? core::GameAmounts::kFirstTableLimits
                                            : lobby::LevelController::kPrivateRoomLimits;
  // The hooks capture this, so the registry has to outlive the rooms it opens.
  auto room = std::make_shared<Room>(loop, std::move(key), limits, settings_,
                                     Room::Hooks{
                                         .released = [this](const RoomKey& left) { Release(left); },
                                         .token =
                                             [this](const std::string& token, Room* holder) {
                                               const std::lock_guard lock(mutex_);
                                               if (holder != nullptr) {
                                                 // Stored as a weak pointer: a token alone does not
                                                 // keep a room alive, and RoomOfToken answers null
                                                 // once the room is gone.
                                                 tokens_[token] = holder->weak_from_this();
                                               } else {
                                                 tokens_.erase(token);
                                               }
                                             },
                                     });
  return room;
}

Placement RoomRegistry::PlacePublic(int level, bool routed) {
  // The caller holds mutex_. The place is counted in the same step as it is found, so two joins
  // cannot both take the last one: the first turns 4 into 5 and the second passes the room by.
  const auto takeFree = [&]() -> std::shared_ptr<Room> {
    auto& rooms = public_[level];
    const auto free = std::find_if(rooms.begin(), rooms.end(),
                                   [](const Entry& e) { return e.places < Room::kPlaces; });
    if (free == rooms.end()) {
      return nullptr;
    }
    ++free->places;
    return free->room;
  };
  std::shared_ptr<Room> room;
  {
    const std::lock_guard lock(mutex_);
    room = takeFree();
  }
  // A routed player is not sent on again but gets a room opened here, which keeps processes from
  // passing a player back and forth.
  if (!room && !routed) {
    if (auto elsewhere = directory_.ElsewhereWithFreePlace(level)) {
      return SendOn{std::move(*elsewhere)};
    }
  }
  int places = 1;
  if (!room) {
    auto opened = Open(RoomKey{level, directory_.NextRoomNumber(), ""});
    const std::lock_guard lock(mutex_);
    // Another thread may have opened one meanwhile; a second room of the level is fine.
    public_[level].push_back(Entry{opened, 1});
    room = std::move(opened);
  } else {
    const std::lock_guard lock(mutex_);
    // The count is read anew, as other players may have come or gone since the place was taken.
    if (auto* entry = FindLocked(room->Key())) {
      places = entry->places;
    }
  }
  directory_.PublishPublic(room->Key().number, level, places);
  return room;
}

Placement RoomRegistry::PlacePrivate(int level, const std::string& id) {
  {
    const std::lock_guard lock(mutex_);
    if (const auto found = private_.find(id); found != private_.end()) {
      if (found->second.places >= Room::kPlaces) {
        // A full private room refuses the player; unlike a public one, it has no second room to
        // turn to.
        return NoPlace{"private room " + id + " is full"};
      }
      ++found->second.places;
      return found->second.room;
    }
  }
  if (auto elsewhere = directory_.ClaimPrivate(id)) {
    return SendOn{std::move(*elsewhere)};
  }
  // Needs an id that IsRoomId accepts, as std::stoi throws on text without a number. Leading zeros
  // vanish from the number only: "007" shows as 7 but stays "007" as the key.
  const int number = std::stoi(id);
  auto opened = Open(RoomKey{level, number, id});
  const std::lock_guard lock(mutex_);
  // If another thread opened the same id meanwhile, its entry stays and the room made here is
  // dropped. Starting at 0 lets the increment below serve both cases: a new entry goes from 0 to
  // 1, an existing one from, say, 2 to 3.
  auto [entry, inserted] = private_.try_emplace(id, Entry{opened, 0});
  if (entry->second.places >= Room::kPlaces) {
    return NoPlace{"private room " + id + " is full"};
  }
  ++entry->second.places;
  return entry->second.room;
}

// Call with mutex_ held, and use the pointer only until it is released: a change to the lists may
// move or remove the entry.
RoomRegistry::Entry* RoomRegistry::FindLocked(const RoomKey& key) {
  if (!key.privateId.empty()) {
    const auto found = private_.find(key.privateId);
    return found == private_.end() ? nullptr : &found->second;
  }
  auto& rooms = public_[key.level];
  const auto found = std::find_if(rooms.begin(), rooms.end(),
                                  [&](const Entry& e) { return e.room->Key() == key; });
  return found == rooms.end() ? nullptr : &*found;
}

void RoomRegistry::Release(const RoomKey& key) {
  int places = 0;
  {
    const std::lock_guard lock(mutex_);
    auto* entry = FindLocked(key);
    if (entry == nullptr) {
      return;
    }
    // Going from 5 to 4 lists a public room as free again, and from 1 to 0 removes it. A private
    // room's claim is left alone until it is empty.
    places = --entry->places;
    if (places == 0) {
      if (key.privateId.empty()) {
        std::erase_if(public_[key.level], [&](const Entry& e) { return e.room->Key() == key; });
      } else {
        private_.erase(key.privateId);
      }
    }
  }
  if (!key.privateId.empty()) {
    if (places == 0) {
      directory_.RemovePrivate(key.privateId);
    }
  } else if (places == 0) {
    directory_.RemovePublic(key.number, key.level);
  } else {
    directory_.PublishPublic(key.number, key.level, places);
  }
}

// Returns a copy of the pointers, so callers can work through the rooms without the lock while
// others open or close.
std::vector<std::shared_ptr<Room>> RoomRegistry::Rooms() {
  std::vector<std::shared_ptr<Room>> rooms;
  const std::lock_guard lock(mutex_);
  for (const auto& [level, entries] : public_) {
    for (const auto& entry : entries) {
      rooms.push_back(entry.room);
    }
  }
  for (const auto& [id, entry] : private_) {
    rooms.push_back(entry.room);
  }
  return rooms;
}

std::size_t RoomRegistry::RoomCount() { return Rooms().size(); }

std::shared_ptr<Room> RoomRegistry::RoomOfToken(const std::string& token) {
  const std::lock_guard lock(mutex_);
  const auto found = tokens_.find(token);
  return found == tokens_.end() ? nullptr : found->second.lock();
}

}  // namespace server

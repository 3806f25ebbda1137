#include "server/Room.h"

#include <algorithm>

#include "engine/Log.h"

namespace server {

Room::Room(boost::asio::io_context& loop, RoomKey key, double timeScale, Released released)
    : loop_(loop), key_(std::move(key)), timeScale_(timeScale), released_(std::move(released)) {}

void Room::Admit(const net::WebSocketServer::ConnectionPtr& connection, const JoinRequest& join) {
  Member member{connection, SeatedPlayer{-1, join.name, join.image, join.chips, join.totalGames,
                                         join.totalWin, true}};
  connection->Send(RoomEntry(key_.number, timeScale_, "", Seated()));
  members_.push_back(std::move(member));
}

Room::Member* Room::Find(net::PeerId peer) {
  const auto found = std::find_if(members_.begin(), members_.end(),
                                  [peer](const Member& m) { return m.connection->Id() == peer; });
  return found == members_.end() ? nullptr : &*found;
}

void Room::Refuse(const Member& member, std::string_view reason, bool fault) {
  engine::Log().warn("room {}: refused peer {} ({}): {}", key_.number, member.connection->Id(),
                     member.connection->Address(), reason);
  member.connection->Send(Error(reason));
  if (fault) {
    member.connection->NoteFault(std::string(reason));
  }
}

void Room::Broadcast(const SharedText& text, net::PeerId except) {
  for (const auto& member : members_) {
    if (member.connection->Id() != except) {
      member.connection->Send(text);
    }
  }
}

std::vector<SeatedPlayer> Room::Seated() const {
  std::vector<SeatedPlayer> seated;
  for (const auto& member : members_) {
    if (member.player.seat >= 0) {
      seated.push_back(member.player);
    }
  }
  std::sort(seated.begin(), seated.end(),
            [](const SeatedPlayer& a, const SeatedPlayer& b) { return a.seat < b.seat; });
  return seated;
}

void Room::TakeSeat(Member& member, int seat) {
  if (seats_[seat] != 0 && seats_[seat] != member.connection->Id()) {
    return Refuse(member, "seat " + std::to_string(seat) + " is taken", false);
  }
  if (member.player.seat == seat) {
    return member.connection->Send(SeatGranted(seat));
  }
  FreeSeat(member);
  seats_[seat] = member.connection->Id();
  member.player.seat = seat;
  member.connection->Send(SeatGranted(seat));
  Broadcast(PlayerJoined(member.player), member.connection->Id());
}

void Room::FreeSeat(Member& member) {
  if (member.player.seat < 0) {
    return;
  }
  seats_[member.player.seat] = 0;
  Broadcast(PlayerStood(member.player.seat), member.connection->Id());
  member.player.seat = -1;
}

void Room::Receive(net::PeerId peer, const ClientMessage& message) {
  Member* member = Find(peer);
  if (member == nullptr) {
    return;
  }
  auto& m = *member;
  const int seat = m.player.seat;
  std::visit(
      [&](const auto& value) {
        using M = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<M, SeatRequest>) {
          TakeSeat(m, value.seat);
        } else if constexpr (std::is_same_v<M, StandUp>) {
          FreeSeat(m);
        } else if constexpr (std::is_same_v<M, Chat>) {
          Broadcast(ChatLine(value.content), peer);
        } else if constexpr (std::is_same_v<M, Emotion> || std::is_same_v<M, Gift>) {
          if (seat < 0) {
            return Refuse(m, "take a seat first");
          }
          if constexpr (std::is_same_v<M, Emotion>) {
            Broadcast(EmotionShown(value.page, value.emotion, seat), peer);
          } else {
            if (seats_[value.receiver] == 0 || value.receiver == seat) {
              return Refuse(m, "nobody else sits in seat " + std::to_string(value.receiver));
            }
            Broadcast(GiftSent(seat, value.receiver, value.gift), peer);
          }
        } else if constexpr (std::is_same_v<M, Focus>) {
          m.player.active = value.has;
          if (seat >= 0) {
            Broadcast(PlayerInactive(seat, !value.has), peer);
          }
        } else if constexpr (std::is_same_v<M, Balance>) {
          // The balance a player may bet with is the one it entered with, followed through
          // the room's rounds; what the phone reports is for display only.
        } else if constexpr (std::is_same_v<M, RoundMove>) {
          Refuse(m, "round moves are not played in this room: " + value.action);
        } else if constexpr (std::is_same_v<M, JoinRequest>) {
          Refuse(m, "already in room " + std::to_string(key_.number));
        } else {
          Refuse(m, value.reason);
        }
      },
      message);
}

void Room::Leave(net::PeerId peer) {
  const auto found = std::find_if(members_.begin(), members_.end(),
                                  [peer](const Member& m) { return m.connection->Id() == peer; });
  if (found == members_.end()) {
    return;
  }
  FreeSeat(*found);
  members_.erase(found);
  released_(key_);
}

void Room::Close(std::string_view reason) {
  const auto text = RoomClosed(reason);
  for (const auto& member : members_) {
    member.connection->Send(text);
    member.connection->Drop(std::string(reason));
  }
  members_.clear();
  seats_.fill(0);
}

}  // namespace server

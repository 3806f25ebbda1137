#include "server/Room.h"

#include <algorithm>
#include <boost/asio/steady_timer.hpp>

#include "engine/Log.h"

namespace server {

Room::Room(boost::asio::io_context& loop, RoomKey key, Settings settings, Hooks hooks)
    : loop_(loop),
      key_(std::move(key)),
      settings_(std::move(settings)),
      hooks_(std::move(hooks)),
      resume_(settings_.resumeGrace) {}

void Room::Admit(const net::WebSocketServer::ConnectionPtr& connection, const JoinRequest& join) {
  Member member{
      connection->Id(), connection, resume_.Issue(connection->Id()),
      SeatedPlayer{-1, join.name, join.image, join.chips, join.totalGames, join.totalWin, true}};
  hooks_.token(member.token, this);
  connection->Send(RoomEntry(key_.number, settings_.timeScale, member.token, Seated()));
  members_.push_back(std::move(member));
}

void Room::Resume(const net::WebSocketServer::ConnectionPtr& connection, const std::string& token) {
  const auto id = resume_.Redeem(token, settings_.clock());
  const auto found = std::find_if(members_.begin(), members_.end(),
                                  [&](const Member& m) { return id && m.id == *id; });
  if (found == members_.end()) {
    engine::Log().warn("room {}: peer {} ({}) presented a resume token that is not held",
                       key_.number, connection->Id(), connection->Address());
    connection->Send(Error("that seat is no longer held; join again"));
    connection->Drop("resume refused");
    return;
  }
  if (found->connection) {
    // The old connection has not been seen to break yet; the new one takes over.
    found->connection->Drop("resumed on another connection");
  }
  found->connection = connection;
  connection->Send(RoomEntry(key_.number, settings_.timeScale, found->token, Seated()));
  if (found->player.seat >= 0) {
    connection->Send(SeatGranted(found->player.seat));
  }
}

Room::Member* Room::Find(net::PeerId connectionPeer) {
  const auto found = std::find_if(members_.begin(), members_.end(), [&](const Member& m) {
    return m.connection && m.connection->Id() == connectionPeer;
  });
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

void Room::Broadcast(const SharedText& text, const Member* except) {
  for (const auto& member : members_) {
    if (&member != except && member.connection) {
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
  if (seats_[seat] != 0 && seats_[seat] != member.id) {
    return Refuse(member, "seat " + std::to_string(seat) + " is taken", false);
  }
  if (member.player.seat == seat) {
    return member.connection->Send(SeatGranted(seat));
  }
  FreeSeat(member);
  seats_[seat] = member.id;
  member.player.seat = seat;
  member.connection->Send(SeatGranted(seat));
  Broadcast(PlayerJoined(member.player), &member);
}

void Room::FreeSeat(Member& member) {
  if (member.player.seat < 0) {
    return;
  }
  seats_[member.player.seat] = 0;
  Broadcast(PlayerStood(member.player.seat), &member);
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
          Broadcast(ChatLine(value.content), &m);
        } else if constexpr (std::is_same_v<M, Emotion> || std::is_same_v<M, Gift>) {
          if (seat < 0) {
            return Refuse(m, "take a seat first");
          }
          if constexpr (std::is_same_v<M, Emotion>) {
            Broadcast(EmotionShown(value.page, value.emotion, seat), &m);
          } else {
            if (seats_[value.receiver] == 0 || value.receiver == seat) {
              return Refuse(m, "nobody else sits in seat " + std::to_string(value.receiver));
            }
            Broadcast(GiftSent(seat, value.receiver, value.gift), &m);
          }
        } else if constexpr (std::is_same_v<M, Focus>) {
          m.player.active = value.has;
          if (seat >= 0) {
            Broadcast(PlayerInactive(seat, !value.has), &m);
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

void Room::Leave(net::PeerId peer, bool broken) {
  Member* member = Find(peer);
  if (member == nullptr) {
    return;
  }
  if (!broken || member->player.seat < 0) {
    return Depart(member->id);
  }
  member->connection.reset();
  resume_.Hold(member->id, settings_.clock());
  engine::Log().info("room {}: seat {} held for its player to come back", key_.number,
                     member->player.seat);
  // One timer per hold, so that each seat is let go at its own time.
  auto timer = std::make_shared<boost::asio::steady_timer>(loop_, settings_.resumeGrace);
  timer->async_wait([timer, room = weak_from_this()](boost::system::error_code) {
    if (auto alive = room.lock()) {
      alive->ExpireHeld();
    }
  });
}

void Room::ExpireHeld() {
  for (const auto id : resume_.Expire(settings_.clock())) {
    Depart(id);
  }
}

void Room::Depart(net::PeerId id) {
  const auto found =
      std::find_if(members_.begin(), members_.end(), [id](const Member& m) { return m.id == id; });
  if (found == members_.end()) {
    return;
  }
  FreeSeat(*found);
  resume_.Forget(id);
  hooks_.token(found->token, nullptr);
  members_.erase(found);
  hooks_.released(key_);
}

void Room::Close(std::string_view reason) {
  const auto text = RoomClosed(reason);
  for (const auto& member : members_) {
    hooks_.token(member.token, nullptr);
    if (member.connection) {
      member.connection->Send(text);
      member.connection->Drop(std::string(reason));
    }
  }
  members_.clear();
  seats_.fill(0);
}

}  // namespace server

/*
 * Runs one room between its phones' connections and the shared table. Admit creates the table for
 * the first player and gives each player a lasting member id and a resume token; Receive
 * translates what a connection says and tells the table under that id, and Deliver carries the
 * table's texts back. When a connection breaks, the member stays without one and its texts pile up
 * until Resume supplies a new connection or the grace runs out. Depart is the one way a single
 * player goes, and the last one to go takes the table along.
 */
#include "server/Room.h"

#include <algorithm>
#include <boost/asio/steady_timer.hpp>

#include "engine/Log.h"
#include "multiplayer/RecordText.h"
#include "server/OnlineToHost.h"
#include "server/RoomMessages.h"

namespace server {

Room::Room(boost::asio::io_context& loop, RoomKey key, core::LevelData limits, Settings settings,
           Hooks hooks)
    : loop_(loop),
      key_(std::move(key)),
      limits_(limits),
      settings_(std::move(settings)),
      hooks_(std::move(hooks)),
      resume_(settings_.resumeGrace) {}

// The table's engine belongs to the room's thread; Close or the last Depart ends it there.
Room::~Room() = default;

void Room::Admit(const net::WebSocketServer::ConnectionPtr& connection,
                 const multiplayer::PlayerData& join) {
  if (!table_) {
    // Made on the first arrival and destroyed when the last player departs, so an empty room runs
    // no table. The callbacks capture this, which holds because the room owns the table.
    table_ = std::make_unique<RoomTable>(
        loop_, limits_, settings_.timeScale,
        RoomTable::Callbacks{
            .deliver =
                [this](net::PeerId member, std::shared_ptr<const std::string> text) {
                  Deliver(member, std::move(text));
                },
            .dismiss =
                [this](net::PeerId member, std::string_view reason) {
                  if (auto* m = Named(member); m != nullptr && m->connection) {
                    m->connection->Drop(std::string(reason));
                  }
                },
            .refuse =
                [this](net::PeerId member, std::string_view reason) {
                  if (auto* m = Named(member); m != nullptr && m->connection) {
                    Refuse(*m, reason);
                  }
                },
        },
        settings_.clock);
  }
  Member member;
  member.id = connection->Id();
  member.connection = connection;
  member.token = resume_.Issue(connection->Id());
  // The token is registered before it is sent, so a phone that comes back with it at once can
  // already be led to this room.
  hooks_.token(member.token, this);
  connection->Send(RoomEntry(key_.number, settings_.timeScale, member.token));
  // The member has to be listed before Arrive: Deliver finds receivers in members_, and whatever
  // the host says to a newcomer who is not there is dropped.
  members_.push_back(member);
  // The host writes each phone's address into what it tells the others; online, people
  // anywhere sit together, so their network addresses are not handed out (logs keep them).
  table_->Arrive(member.id, "", multiplayer::WriteRecord(Announcement(join)));
}

void Room::Resume(const net::WebSocketServer::ConnectionPtr& connection, const std::string& token) {
  // Redeem answers the member id the token stands for, or nothing when it is not held. The id must
  // also still be in the room.
  const auto id = resume_.Redeem(token, settings_.clock());
  Member* member = id ? Named(*id) : nullptr;
  if (member == nullptr) {
    engine::Log().warn("room {}: peer {} ({}) presented a resume token that is not held",
                       key_.number, connection->Id(), connection->Address());
    connection->Send(Error("that seat is no longer held; join again"));
    connection->Drop("resume refused");
    return;
  }
  if (member->connection) {
    // The old connection has not been seen to break yet; the new one takes over.
    member->connection->Drop("resumed on another connection");
  }
  // From here on Find matches only the new connection, so a later Leave for the old one finds
  // nobody and cannot put the player on hold again.
  member->connection = connection;
  connection->Send(RoomEntry(key_.number, settings_.timeScale, member->token));
  // What the table missed follows, so that it goes on from where the host is.
  for (auto& text : member->missed) {
    // Sent after the room entry and in the order the host spoke, before anything new can be
    // delivered on this thread.
    connection->Send(std::move(text));
  }
  member->missed.clear();
  member->missedBytes = 0;
}

// Searches by the connection in use now, so held members, who have none, are never found. Named
// searches by the lasting id and does find them.
Room::Member* Room::Find(net::PeerId connectionPeer) {
  const auto found = std::find_if(members_.begin(), members_.end(), [&](const Member& m) {
    return m.connection && m.connection->Id() == connectionPeer;
  });
  return found == members_.end() ? nullptr : &*found;
}

Room::Member* Room::Named(net::PeerId member) {
  const auto found = std::find_if(members_.begin(), members_.end(),
                                  [&](const Member& m) { return m.id == member; });
  return found == members_.end() ? nullptr : &*found;
}

void Room::Refuse(const Member& member, std::string_view reason) {
  engine::Log().warn("room {}: refused peer {} ({}): {}", key_.number, member.connection->Id(),
                     member.connection->Address(), reason);
  member.connection->Send(Error(reason));
  member.connection->NoteFault(std::string(reason));
}

void Room::Deliver(net::PeerId member, std::shared_ptr<const std::string> shared) {
  Member* m = Named(member);
  if (m == nullptr) {
    // The table may still speak to a player who has departed; such texts are dropped.
    return;
  }
  if (m->connection) {
    m->connection->Send(std::move(shared));
    return;
  }
  // Held for a resume: kept for the next connection, up to a bound.
  if (m->missedBytes + shared->size() > kMissedBytes) {
    engine::Log().warn("room {}: player {} missed more than {} bytes; the rest is not kept",
                       key_.number, m->id, kMissedBytes);
    return;
  }
  m->missedBytes += shared->size();
  m->missed.push_back(std::move(shared));
}

void Room::Receive(net::PeerId peer, const multiplayer::AnyRecord& record) {
  Member* member = Find(peer);
  if (member == nullptr || !table_) {
    return;
  }
  auto words = OnlineToHost(record);
  if (!words.refusal.empty()) {
    return Refuse(*member, words.refusal);
  }
  if (words.record) {
    // The host hears the member id, not the peer: after a resume the peer differs, while the host
    // still knows the player by its first id.
    table_->Tell(member->id, std::visit([](const auto& r) { return multiplayer::WriteRecord(r); },
                                        *words.record));
  }
}

void Room::Leave(net::PeerId peer, bool broken) {
  Member* member = Find(peer);
  if (member == nullptr) {
    return;
  }
  if (!broken) {
    // Leaving on purpose gives up the place at once, with no grace.
    return Depart(member->id, "left the room");
  }
  // An empty connection is what marks the member as held; Deliver then stores texts instead of
  // sending them.
  member->connection.reset();
  resume_.Hold(member->id, settings_.clock());
  engine::Log().info("room {}: player {} held for its connection to come back", key_.number,
                     member->id);
  // One timer per hold, so that each place is let go at its own time.
  auto timer = std::make_shared<boost::asio::steady_timer>(loop_, settings_.resumeGrace);
  // The handler holds the timer, which keeps it alive until it fires, but only a weak pointer to
  // the room, so a pending timer does not keep a closed room in memory.
  timer->async_wait([timer, room = weak_from_this()](boost::system::error_code) {
    if (auto alive = room.lock()) {
      alive->ExpireHeld();
    }
  });
}

void Room::ExpireHeld() {
  // Lets go only of those whose grace is over. A player who resumed in time is no longer held, and
  // a timer that finds nobody due does nothing.
  for (const auto id : resume_.Expire(settings_.clock())) {
    Depart(id, "did not come back in time");
  }
}

// Takes the id by value, because callers pass a field of the very member that is erased below. An
// unknown id is ignored, so a second call for the same player gives back no second place.
void Room::Depart(net::PeerId id, std::string_view reason) {
  Member* member = Named(id);
  if (member == nullptr) {
    return;
  }
  resume_.Forget(id);
  // Uses the member's token, so it has to come before the erase, which leaves the pointer
  // dangling.
  hooks_.token(member->token, nullptr);
  std::erase_if(members_, [id](const Member& m) { return m.id == id; });
  if (table_) {
    table_->Depart(id, std::string(reason));
    if (members_.empty()) {
      table_.reset();
    }
  }
  // Gives back one place. It comes after the member and table are dealt with, since the registry
  // may let go of the room when the count reaches zero.
  hooks_.released(key_);
}

void Room::Close(std::string_view reason) {
  const auto text = RoomClosed(reason);
  for (const auto& member : members_) {
    // Tokens are withdrawn for held members too, so that none of them leads back to a closed room.
    hooks_.token(member.token, nullptr);
    if (member.connection) {
      member.connection->Send(text);
      member.connection->Drop(std::string(reason));
    }
  }
  members_.clear();
  table_.reset();
}

}  // namespace server

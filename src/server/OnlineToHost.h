// What a phone of an online room sends (the online-room records) said as the shared table's
// host hears it from a local-network phone, so that one host runs both kinds of room. The
// seat members are left for the host to fill from the connection.
#pragma once

#include <optional>
#include <string>

#include "multiplayer/TableRecords.h"

namespace server {

struct HostWords {
  std::optional<multiplayer::AnyRecord> record;  // for the host; empty: nothing to tell it
  std::string refusal;                           // why the record is refused, if it is
};

HostWords OnlineToHost(const multiplayer::AnyRecord& online);

// The announcement a joining phone makes to the host, from its join record.
multiplayer::UserProperties Announcement(const multiplayer::PlayerData& join);

}  // namespace server

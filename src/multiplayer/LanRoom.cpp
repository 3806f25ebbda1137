/*
 * Owns the network objects of a local room: hub and beacon when hosting, a room list when
 * searching, a link when joined. Update drives only the beacon and the search, and the hub and
 * link are handed out for others to poll. The list shown_ ties searching to joining: RefreshRooms
 * fills it and the popup in the same order, and JoinHeardRoom reads it by row number. The resume
 * token outlives its link, so the same room can be joined again with it.
 */
#include "multiplayer/LanRoom.h"

#include "engine/Log.h"
#include "multiplayer/HostListPopup.h"

#include <utility>

namespace multiplayer {
namespace {

constexpr int kSeats = 5;

// The comparison goes by position, so the same rooms in another order count as changed.
bool SameRooms(const std::vector<net::HeardRoom>& a, const std::vector<net::HeardRoom>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
    return x.address == y.address && x.announcement.port == y.announcement.port &&
           x.announcement.name == y.announcement.name &&
           x.announcement.players == y.announcement.players;
  });
}

}  // namespace

std::string LanRoom::OpenRoom(const Settings& settings, std::function<int()> playersSeated) {
  // An earlier room must end first, or its hub could still hold the port the new one is to listen
  // on.
  Close();
  settings_ = settings;
  // A name the beacon cannot carry is cut at a character boundary.
  std::string& name = settings_.roomName;
  if (name.size() > net::RoomAnnouncement::kMaxNameBytes) {
    std::size_t cut = net::RoomAnnouncement::kMaxNameBytes;
    // In UTF-8 a byte of the form 10xxxxxx continues a character. If a two-byte character starts
    // just before the limit, name[cut] is its second byte, so the cut moves back by one and drops
    // the character whole.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0u) == 0x80u) {
      --cut;
    }
    name.resize(cut);
  }
  playersSeated_ = std::move(playersSeated);
  net::TcpHubOptions hubOptions;
  hubOptions.address = settings.listenAddress;
  hubOptions.port = settings.roomPort;
  hubOptions.clockRate = settings.clockRate;
  auto listening = net::TcpHub::Listen(std::move(hubOptions));
  if (!listening.hub) {
    return listening.error;
  }
  net::RoomBeaconOptions beaconOptions;
  beaconOptions.port = settings.beaconPort;
  beaconOptions.destination = settings.beaconDestination;
  auto opened = net::RoomBeacon::Open(std::move(beaconOptions));
  if (!opened.beacon) {
    return opened.error;
  }
  // Both are kept only once both have opened; until then they are locals, so a beacon that fails
  // to open takes the new hub with it on return.
  hub_ = std::move(listening.hub);
  beacon_ = std::move(opened.beacon);
  // -1 differs from any real count, so the Announce below tells the beacon even about an empty
  // room. It reads the hub's port, so both members must be set by now.
  announcedPlayers_ = -1;
  Announce();
  engine::Log().info("opened the room \"{}\" on port {}", settings.roomName, hub_->Port());
  return {};
}

std::string LanRoom::StartSearch(std::uint16_t beaconPort) {
  net::RoomListOptions options;
  options.port = beaconPort;
  auto opened = net::RoomList::Listen(std::move(options));
  if (!opened.list) {
    return opened.error;
  }
  search_ = std::move(opened.list);
  shown_.clear();
  return {};
}

void LanRoom::StopSearch() {
  search_.reset();
  shown_.clear();
}

net::TcpLink& LanRoom::JoinRoom(const net::RoomAddress& address) {
  net::TcpLinkOptions options;
  options.host = address.host;
  options.port = address.port;
  const bool sameRoom = joined_ && joined_->host == address.host && joined_->port == address.port;
  if (sameRoom) {
    // ResumeToken() may read the old link, so it is asked before link_ is replaced. A different
    // host or port leaves the token empty, since a token belongs to one room.
    options.resumeToken = ResumeToken();
  }
  resumeToken_ = options.resumeToken;
  joined_ = address;
  link_ = std::make_unique<net::TcpLink>(std::move(options));
  return *link_;
}

net::TcpLink* LanRoom::JoinHeardRoom(int index) {
  // With 3 rooms shown, 0 to 2 pass. The negative test comes before the cast, which would turn -1
  // into a huge index.
  if (index < 0 || static_cast<std::size_t>(index) >= shown_.size()) {
    return nullptr;
  }
  const net::HeardRoom& room = shown_[static_cast<std::size_t>(index)];
  return &JoinRoom({room.address, room.announcement.port});
}

// The live link's token wins; the stored one serves while the link has none yet or is gone.
const std::string& LanRoom::ResumeToken() const {
  return link_ && !link_->ResumeToken().empty() ? link_->ResumeToken() : resumeToken_;
}

void LanRoom::Close() {
  beacon_.reset();
  if (hub_) {
    hub_->Stop();
    hub_.reset();
  }
  if (link_) {
    // The token is copied out before the link goes, and joined_ is left set, so JoinRoom can still
    // recognise the room.
    resumeToken_ = link_->ResumeToken();
    link_->Close();
    link_.reset();
  }
  StopSearch();
}

void LanRoom::Update() {
  if (beacon_) {
    Announce();
    beacon_->Poll();
  }
  if (search_) {
    search_->Poll();
    RefreshRooms();
  }
}

// Stops everything but keeps the hub and the link until this component is deleted, since the
// controller beside it may still be ending its room over them.
void LanRoom::OnDestroy() {
  beacon_.reset();
  search_.reset();
  if (hub_) {
    hub_->Stop();
  }
  if (link_) {
    link_->Close();
  }
}

void LanRoom::Announce() {
  const int players = playersSeated_ ? playersSeated_() : 0;
  // The raw count is compared and the clamped one sent: 7 seated players are announced as 5.
  if (players != announcedPlayers_) {
    announcedPlayers_ = players;
    beacon_->Announce({settings_.roomName, hub_->Port(), std::clamp(players, 0, kSeats), kSeats,
                       net::kProtocolVersion});
  }
}

// Rows are made again only when what they show changed.
void LanRoom::RefreshRooms() {
  std::vector<net::HeardRoom> heard = search_->Rooms();
  if (SameRooms(heard, shown_)) {
    return;
  }
  // Stored even when there is no popup, so RoomsHeard and JoinHeardRoom still follow the search.
  shown_ = std::move(heard);
  HostListPopup* popup = RoomsPopup.Get();
  if (popup == nullptr) {
    return;
  }
  std::vector<HostListPopup::Room> rows;
  rows.reserve(shown_.size());
  for (const net::HeardRoom& room : shown_) {
    // The values fill HostListPopup::Room in the order of its fields, so the two must change
    // together; the room's name serves as title and comment alike.
    rows.push_back({room.announcement.name,
                    room.announcement.players,
                    room.announcement.seats,
                    {room.address},
                    room.announcement.name});
  }
  popup->ShowRooms(rows);
}

}  // namespace multiplayer

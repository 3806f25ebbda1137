// The table side of the multiplayer table scene. When the scene starts it attaches this table
// to whoever brings the host's records: in a local-network room the controller that outlived
// the lobby, "WifiNetworkManager" (on the hosting phone it also starts the round loop), in an
// online room the scene's session, `WebsocketManager`. Every record the host sends is applied
// here through the table's own operations, so every phone shows the host's cards, turns and
// round ends. One per multiplayer scene.
#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"
#include "multiplayer/TableRecords.h"

#include <deque>

namespace table {
class PlayerManager;
}  // namespace table

namespace multiplayer {

class WebsocketManager;
class WifiNetworkManager;
class SharedRoundCheck;

class WifiBlackJackGameController : public engine::Component {
 public:
  engine::Weak<WifiNetworkManager> WifiNetManager;  // in a local-network room
  engine::Weak<WebsocketManager> SocketManager;     // in an online room

  void Start() override;
  // One record from the host, applied to this table. While the table is still dealing the
  // opening cards, what follows the deal waits for it, in order.
  void Receive(const AnyRecord& record);

 private:
  static constexpr double kDealCheckInterval = 0.25;  // seconds
  static constexpr double kLongestClearing = 30.0;    // seconds from a round's end to its reset

  bool Dealing() const;
  // Whether `record` must wait for the table: the opening deal, or the last round's clearing.
  bool Waits(const AnyRecord& record);
  const SharedRoundCheck* RoundCheck() const;  // the check of the room this table is in
  void ApplyAfterTheDeal();
  void Apply(const AnyRecord& record);
  // The records that act on the local player's side of the table, with the table's own.
  void Apply(const ExistingPlayersData& snapshot, table::PlayerManager& manager);
  void Apply(const SeatTaken& seat, table::PlayerManager& manager);
  void Apply(const SeatSettledAway& settled, table::PlayerManager& manager);
  void Apply(const BettingOpen& open, table::PlayerManager& manager);
  void NoteAction(int seat, int handCode, const char* action) const;
  void ProveRound(const RoundFinished& finished) const;
  // The room is gone: the popup offers the lobby and a reload.
  void ShowConnectionError() const;

  std::deque<AnyRecord> afterTheDeal_;
  bool roundFinished_ = false;  // since the last round's end, until betting opens again
  double waitingSince_ = -1.0;  // game time betting first waited for the clearing; -1 none
};

}  // namespace multiplayer

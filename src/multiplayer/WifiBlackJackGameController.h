// The local-network side of the multiplayer table scene. When the scene starts it finds
// the controller that outlived the lobby, "WifiNetworkManager", attaches this table to it
// and, on the hosting phone, starts the round loop. Every record the host sends is applied
// here through the table's own operations, so every phone shows the host's cards, turns
// and round ends. Removes itself outside a local-network room. One per multiplayer scene.
#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"
#include "multiplayer/TableRecords.h"

#include <deque>

namespace multiplayer {

class WifiNetworkManager;

class WifiBlackJackGameController : public engine::Component {
 public:
  engine::Weak<WifiNetworkManager> WifiNetManager;

  void Start() override;
  // One record from the host, applied to this table. While the table is still dealing the
  // opening cards, what follows the deal waits for it, in order.
  void Receive(const AnyRecord& record);

 private:
  static constexpr double kDealCheckInterval = 0.25;  // seconds

  bool Dealing() const;
  void ApplyAfterTheDeal();
  void Apply(const AnyRecord& record);
  void Apply(const ExistingPlayersData& snapshot);
  void Apply(const SeatTaken& seat);
  void Apply(const BettingOpen& open);
  void NoteAction(int seat, int handCode, const char* action) const;
  void ProveRound(const RoundFinished& finished) const;
  // The room is gone: the popup offers the lobby and a reload.
  void ShowConnectionError() const;

  std::deque<AnyRecord> afterTheDeal_;
};

}  // namespace multiplayer

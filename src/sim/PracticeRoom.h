// The practice room: the player's own phone hosts the shared table "BlackJackMultiplayer"
// and one to four bots, each a phone of its own in this process (a BotPhone with its own
// engine, table and store in memory), take other seats through an in-process hub. It lives
// on the surviving "WifiNetworkManager" object beside the player's host and drives the
// bots from the player's own clock: every tenth of a second of game time it hands the
// messages over, lets each bot act and moves the bots' engines on by the time passed. When
// the player leaves the table it closes the room and goes with its object. The player's
// coins stay in the player's own store; the bots' phones keep nothing.
#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"
#include "net/InProcessHub.h"
#include "sim/BotPhone.h"

#include <array>
#include <memory>
#include <vector>

namespace multiplayer {
class WifiNetworkManager;
}  // namespace multiplayer

namespace sim {

class PracticeRoom : public engine::Component {
 public:
  static constexpr double kTick = 0.1;  // seconds of game time between two hand-overs
  // The bots' seats in the order they fill, the player's middle seat left free.
  static constexpr std::array<int, 4> kBotSeats{1, 3, 0, 4};

  // Makes this program's practice room the one multiplayer::PracticeRoomEntry opens.
  static void Install(engine::Engine& engine);
  // Opens the room on the player's engine with `bots` bots (1 to 4, as the entry checks) at
  // the table limits of core::GameData::SelectedLevelData, and loads the table scene at the
  // end of the frame. A room already open is closed first.
  static bool Open(engine::Engine& engine, int bots);

  int Bots() const { return static_cast<int>(bots_.size()); }
  const BotPhone& Bot(int index) const { return *bots_.at(static_cast<std::size_t>(index)); }

  void Start() override;
  void OnDestroy() override;

 private:
  void Seat(multiplayer::WifiNetworkManager& host, int bots);
  void Tick();
  void HostPoll();
  void Close();

  net::InProcessHub hub_;
  engine::Weak<multiplayer::WifiNetworkManager> host_;  // on this object
  std::vector<std::unique_ptr<BotPhone>> bots_;
  double lastTick_ = 0.0;   // the player's game time at the last hand-over
  bool tableSeen_ = false;  // the table scene has opened since the room did
};

}  // namespace sim

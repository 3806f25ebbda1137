// One phone at a shared table, played by a bot: its own engine with its table scene, its game
// state, the bot that presses its table's controls (and, if asked, the social bot) and the
// sink that receives its history. The phone hosts over a hub or joins over a link; which
// transport carries its records (in this process or over the network) is the caller's. The
// phone's game state is swapped in while it runs, so several phones can share one process.
#pragma once

#include "core/GameData.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "multiplayer/WifiNetworkManager.h"
#include "net/Hub.h"
#include "net/Link.h"
#include "sim/LineRecordLog.h"
#include "sim/Policy.h"
#include "sim/SocialBot.h"
#include "sim/TableBot.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace sim {

struct TablePhoneSettings {
  int number = 1;  // 1 hosts and sits at seat 0; phone N asks for seat N - 1
  std::uint64_t seed = 0;
  std::unique_ptr<Policy> policy;
  LineSink history;     // may be empty
  bool social = false;  // the bot also chats, sends emotions and gifts
  int balance = kStartingBalance;
  static constexpr int kStartingBalance = 100000;
};

class TablePhone {
 public:
  static constexpr core::LevelData kLimits{100, 10000000, core::LevelType::Novice};

  explicit TablePhone(TablePhoneSettings settings);
  ~TablePhone();
  TablePhone(const TablePhone&) = delete;
  TablePhone& operator=(const TablePhone&) = delete;

  // Builds the phone's table and runs the room over `hub`, which outlives the phone.
  void Host(net::Hub& hub);
  // Builds the phone's table and announces it over `link`, which the phone keeps.
  void Join(std::unique_ptr<net::Link> link);
  // Ends hosting or the connection; the phone plays no more.
  void Leave();

  bool Playing() const { return engine_ != nullptr && !gone_; }
  int Number() const { return settings_.number; }
  multiplayer::WifiNetworkManager& Wifi() const { return *wifi_; }
  engine::Engine& Engine() const { return *engine_; }
  // Rounds the host has finished, by the host's count (on the hosting phone).
  long long RoundsFinished() const;
  const SocialBot* Social() const { return social_.get(); }

  // Hands over what the transport received.
  void Poll();
  // The bot does at most one thing: sit, bet or press a control.
  void Act();
  // Moves the phone's engine on by `seconds` of its game time.
  void Advance(double seconds);
  // Game seconds until the phone has something to do, never less than a frame (as an engine
  // on its own would step); none when nothing is due.
  std::optional<double> SecondsUntilDue();

 private:
  void Build(const std::function<void(multiplayer::WifiNetworkManager&)>& role);
  // Runs `work` with this phone's game state in place.
  void With(const std::function<void()>& work);
  void TakeFreeCoins();  // and lists the grant in the history

  TablePhoneSettings settings_;
  std::unique_ptr<engine::Engine> engine_;
  core::GameData::Values values_;
  std::unique_ptr<net::Link> link_;
  multiplayer::WifiNetworkManager* wifi_ = nullptr;
  engine::Random random_;
  std::unique_ptr<TableBot> bot_;
  std::unique_ptr<SocialBot> social_;
  bool askedForSeat_ = false;
  bool gone_ = false;
};

}  // namespace sim

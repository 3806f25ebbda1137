// One phone of a shared table in this process, played by a bot: its own engine with the
// table scene "BlackJackMultiplayer", its own store in memory, game state and
// local-network controller, and a bot that presses its own table's controls. It hosts over
// a hub or joins one through a link, in this process or over the network, or plays at a room
// of the game server through its table's online session. Its game state is
// swapped in around everything it runs. Owned by the simulator's shared-table room, its
// local-network phone or the practice room.
#pragma once

#include "core/GameData.h"
#include "core/GameRecords.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "multiplayer/WifiNetworkManager.h"
#include "net/InProcessHub.h"
#include "sim/LineRecordLog.h"
#include "sim/Policy.h"
#include "sim/SocialBot.h"
#include "sim/TableBot.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace sim {

struct BotPhoneSettings {
  int number = 1;  // names the phone and its random streams
  int seat = 0;    // the seat its bot asks for
  std::string name;
  std::uint64_t seed = 0;
  core::LevelData limits;
  int balance = 0;  // coins it starts with
  std::unique_ptr<Policy> policy;
  LineSink history;          // may be empty
  bool social = false;       // the bot also chats, sends emotions and gifts
  double frameLength = 0.5;  // seconds; nothing is drawn, calls keep their own times
  double thinking = 0.0;     // seconds of game time a decision waits before the bot takes it
};

class BotPhone {
 public:
  explicit BotPhone(BotPhoneSettings settings);
  ~BotPhone();
  BotPhone(const BotPhone&) = delete;
  BotPhone& operator=(const BotPhone&) = delete;

  // Makes the phone's engine and table; it runs the table over `hub`, which outlives it.
  void Host(net::Hub& hub);
  // Makes the phone's engine and table; it joins the table `hub` runs.
  void Join(net::InProcessHub& hub);
  // The same over a link of any transport, which the phone keeps.
  void Join(std::unique_ptr<net::Link> link);
  // Makes the phone's engine and table in online mode: the table's own session connects to
  // the game server at `url` and joins a room at the phone's limits, or the private room
  // `privateRoom` when one is named; a wss server's certificate may be vouched for by
  // `trustedCertificates` (a PEM file) besides the system's authorities.
  void JoinOnline(const std::string& url, const std::string& privateRoom,
                  const std::string& trustedCertificates);
  // Leaves the table as a phone that goes away: its connection ends.
  void Leave();

  bool Connected() const { return engine_ != nullptr; }
  bool Playing() const { return Connected() && !gone_; }
  // Hands over what reached the phone.
  void Poll();
  // The bot does at most one thing: sit, bet or press a control.
  void Act();
  void Advance(double seconds);
  // Game seconds until the phone's engine needs its next frame; none while it has nothing due.
  std::optional<double> NextMoment();

  multiplayer::WifiNetworkManager& Wifi() const { return *wifi_; }  // not online
  engine::Engine& Engine() const { return *engine_; }
  const SocialBot* Social() const { return social_.get(); }
  // Runs `work` with this phone's game state in place and its engine current.
  void With(const std::function<void()>& work);

 private:
  // With `connect` the phone is at a local-network table; without it online, and `online`
  // runs once the table is built.
  void Make(const std::function<void(multiplayer::WifiNetworkManager& wifi)>& connect,
            const std::function<void()>& online = {});
  void TakeFreeCoins();  // and lists the grant in the phone's history
  // True once the bet or the controls now offered have waited the thinking time.
  bool ThoughtLongEnough();

  BotPhoneSettings settings_;
  std::unique_ptr<engine::Engine> engine_;
  core::GameData::Values values_;
  std::unique_ptr<net::Link> link_;
  multiplayer::WifiNetworkManager* wifi_ = nullptr;
  engine::Random random_;
  std::unique_ptr<TableBot> bot_;
  std::unique_ptr<SocialBot> social_;
  std::optional<double> offeredSince_;  // game seconds: when the decision now due came up
  bool askedForSeat_ = false;
  bool gone_ = false;
};

}  // namespace sim

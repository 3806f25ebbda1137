// One phone at a shared table, played by a bot: its own engine with its table scene, its game
// state, the bot that presses its table's controls (and, when asked, the bot that chats, sends
// emotions and gifts) and the sink that receives its history. The phone hosts over a hub,
// joins a local-network host over a link, or joins an online room of the game server through
// its table's own session; which transport carries its records is the caller's. Its game
// state is swapped in while it runs, so several phones can share one process.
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
#include <string>

namespace sim {

class TablePhone {
 public:
  static constexpr core::LevelData kLimits{100, 10000000, core::LevelType::Novice};

  // Phone N asks for seat N - 1.
  TablePhone(int number, std::uint64_t seed, std::unique_ptr<Policy> policy, LineSink history,
             bool social);
  ~TablePhone();
  TablePhone(const TablePhone&) = delete;
  TablePhone& operator=(const TablePhone&) = delete;

  // Builds the phone's table and runs the shared table over `hub`.
  void Host(net::Hub& hub);
  // Builds the phone's table and announces it to the host over `link`.
  void Join(net::Link& link);
  // Builds the phone's table in online mode; its session connects to the game server at `url`
  // and joins a room of the first table level, or the private room `privateRoom` when given
  // (at the private rooms' limits).
  void JoinOnline(const std::string& url, const std::string& privateRoom);
  // Ends hosting or the connection; the phone plays no more.
  void Leave();

  bool Playing() const { return engine_ != nullptr && !gone_; }
  int Number() const { return number_; }
  // The local-network controller (none online).
  multiplayer::WifiNetworkManager* Wifi() const { return wifi_; }
  engine::Engine& Engine() const { return *engine_; }
  // Rounds this phone's table has settled, and the host's number of the last one.
  long long RoundsSettled() const { return settled_; }
  long long LastSettledRound() const { return lastSettled_; }
  // The table was closed under the phone (the room closed, or its connection was lost).
  bool RoomGone();
  const SocialBot::Counts* SocialSent() const { return social_ ? &social_->Sent() : nullptr; }

  // Hands over what the transport received (a local-network phone; an online session
  // hands over in its frames).
  void Poll();
  // The bot does at most one thing: sit, bet or press a control.
  void Act();
  void Advance(double seconds);
  // Runs `work` with the phone's engine current and its game state in place.
  void On(const std::function<void(engine::Engine&)>& work) {
    With([&] { work(*engine_); });
  }
  // Seconds of the phone's clock until it has something to do (a frame when it needs every
  // frame); none when nothing is due.
  std::optional<double> SecondsUntilDue();

 private:
  void Build(core::LevelData limits, const std::function<void()>& role);
  void With(const std::function<void()>& work);
  void TakeFreeCoins();                // and lists the grant in the history
  void Record(std::string_view line);  // a settled round, on its way to the history

  int number_;
  std::uint64_t seed_;
  std::unique_ptr<engine::Engine> engine_;
  core::GameData::Values values_;
  multiplayer::WifiNetworkManager* wifi_ = nullptr;
  std::unique_ptr<Policy> policy_;
  engine::Random random_;
  std::unique_ptr<TableBot> bot_;
  bool socialWanted_;
  std::unique_ptr<SocialBot> social_;
  LineSink history_;
  LineSink records_;  // what the table settles: noted here, then written to the history
  long long settled_ = 0;
  long long lastSettled_ = 0;
  bool askedForSeat_ = false;
  bool gone_ = false;
};

}  // namespace sim

// Headless phones at a room of the game server: each is a BotPhone whose table's own online
// session connects to the server, so the phones play exactly as the game does online, with
// bots pressing their tables' controls. The server runs the rounds at its own pace, so the
// phones follow real time (each phone's clock runs at the rate the room announces).
#pragma once

#include "sim/BotPhone.h"
#include "sim/LineRecordLog.h"
#include "sim/Policy.h"
#include "sim/SharedTableRoom.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sim {

struct OnlineRoomSettings {
  std::string url;                  // the game server, "ws://HOST:PORT/" or "wss://..."
  std::string privateRoom;          // 1 to 9 digits: that private room; empty: a public room
  std::string trustedCertificates;  // wss: a PEM file trusted besides the system's
  int phones = 1;                   // 1 to 5, phone N asking for seat N - 1
  std::uint64_t seed = 0;
  std::function<std::unique_ptr<Policy>()> makePolicy;
  std::vector<LineSink> histories;  // one per phone (may be empty sinks)
  bool social = false;
  // Real time without every phone settling a further round before the run counts as stalled.
  std::chrono::seconds patience{60};
};

class OnlineRoom {
 public:
  explicit OnlineRoom(OnlineRoomSettings settings);
  ~OnlineRoom();
  OnlineRoom(const OnlineRoom&) = delete;
  OnlineRoom& operator=(const OnlineRoom&) = delete;

  // Plays until every phone has settled `rounds` rounds, the room closes under a phone, or
  // the table stalls; then every phone leaves the room.
  SharedTableReport Run(long long rounds);

 private:
  long long FewestSettled() const;
  bool AnyRoomGone();
  void Step();  // one frame of every phone in real time, each bot acting

  OnlineRoomSettings settings_;
  std::vector<std::unique_ptr<BotPhone>> phones_;
  std::vector<long long> settled_;  // rounds each phone's table settled
  std::chrono::steady_clock::time_point lastFrame_;
};

}  // namespace sim

// Several phones at one shared table in one process: each phone is its own engine with its
// own table scene, store and game state, phone 1 hosts, and an in-process hub links them.
// One clock drives them all: every engine moves to the next moment anything is due, then
// every message is handed over until the table is quiet. Each phone is played by a bot that
// presses its own table's controls (a BotPhone each). Backs the simulator's shared tables.
#pragma once

#include "multiplayer/WifiNetworkManager.h"
#include "net/InProcessHub.h"
#include "sim/BotPhone.h"
#include "sim/LineRecordLog.h"
#include "sim/Policy.h"
#include "sim/SocialBot.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace sim {

struct SharedTableSettings {
  int phones = 2;  // 2 to 5; phone 1 hosts
  std::uint64_t seed = 0;
  int joinLateAfter = 0;  // > 0: the last phone joins after that many rounds
  int leaveAt = 0;        // > 0: the last phone leaves in the middle of that round
  std::function<std::unique_ptr<Policy>()> makePolicy;
  std::vector<LineSink> histories;  // one per phone (may be empty sinks)
  bool social = false;              // the bots also chat, send emotions and gifts at random moments
};

struct SharedTableReport {
  long long rounds = 0;      // rounds the host finished
  bool stalled = false;      // the table stopped before the last round
  std::size_t bytes = 0;     // of every message both ways during the run
  SocialBot::Counts social;  // what the bots sent, all phones together
};

class SharedTableRoom {
 public:
  explicit SharedTableRoom(SharedTableSettings settings);
  ~SharedTableRoom();
  // How the simulator's phone `number` (1 hosts) sits at a shared table: seat number - 1,
  // its name, the table's limits and its starting balance; policy and history are the
  // caller's.
  static BotPhoneSettings PhoneSettings(int number, std::uint64_t seed);
  SharedTableRoom(const SharedTableRoom&) = delete;
  SharedTableRoom& operator=(const SharedTableRoom&) = delete;

  // Plays until the host has finished `rounds` more rounds and every phone has settled them.
  SharedTableReport Run(long long rounds);
  // Moves every phone `seconds` on and hands messages over, the bots idle: for checks that
  // act on the phones' tables themselves.
  void Advance(double seconds);
  // Runs `work` on phone `number` (1 hosts) with its engine current and its game state in place.
  void OnPhone(int number, const std::function<void(engine::Engine&)>& work);

 private:
  void Connect(std::size_t index);
  void HandOverMessages();  // until the phones are quiet, a few passes at most
  void LetBotsAct();
  double NextMoment();
  void AdvanceAll(double seconds);
  multiplayer::WifiNetworkManager& Host() const;
  long long FinishedRounds() const;  // by the host's count

  SharedTableSettings settings_;
  net::InProcessHub hub_;
  std::vector<std::unique_ptr<BotPhone>> phones_;  // phone 1 (the host) first
};

}  // namespace sim

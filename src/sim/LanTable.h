// One phone of a local-network room in this process, played by a bot: the hosting phone over
// a TCP hub, or a joining phone over a TCP link to a room elsewhere. The phone, its bot and
// its history are those of the in-process shared table (`BotPhone`); only the transport
// differs. The room's game clock runs `timeScale` times faster than real time: the host tells
// every phone at its welcome and each joiner follows it, while the network's own timeouts
// stay in real time.
#pragma once

#include "net/TcpHub.h"
#include "net/TcpLink.h"
#include "sim/BotPhone.h"
#include "sim/CountingLink.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace sim {

struct LanTableSettings {
  BotPhoneSettings phone;   // phone 1 hosts; a joiner is 2 to 5
  std::string address;      // the host: where to listen; a joiner: the room's host
  std::uint16_t port = 0;   // the host: 0 picks a free port; a joiner: the room's port
  double timeScale = 1.0;   // the host's; a joiner follows the room's
  std::string resumeToken;  // a joiner coming back: the token its room gave it before
};

struct LanTableReport {
  long long rounds = 0;   // rounds this phone saw settled (the host: finished), up to those asked
  bool stalled = false;   // no round finished for too long
  std::string error;      // the room could not be opened or joined, or it was lost
  std::size_t bytes = 0;  // a joiner: of its records both ways, with their frame heads
};

class LanTable {
 public:
  explicit LanTable(LanTableSettings settings);

  // The host opens its room here; an empty text on success, else why not. A joiner has
  // nothing to open.
  std::string Open();
  // The port the host listens on, once open.
  std::uint16_t Port() const { return hub_ ? hub_->Port() : 0; }
  // Called with the joiner's resume token once the room has welcomed it.
  void OnWelcome(std::function<void(const std::string& token)> welcomed) {
    welcomed_ = std::move(welcomed);
  }

  // Plays until this phone has seen `rounds` rounds of the room settled; the host then waits,
  // for a bounded time, for the joiners to leave before it closes the room.
  LanTableReport Run(long long rounds);

 private:
  bool Hosting() const { return number_ == 1; }
  int JoinersConnected() const;
  void Connect();
  bool FollowRoom(LanTableReport& report);  // false once a joiner's room is gone
  long long RoundsSeen() const;
  void NoteSettled(std::string_view line);
  void Wait(std::chrono::duration<double> limit);
  void SetClockRate(double rate);

  int number_;
  std::string address_;
  std::uint16_t port_;
  double timeScale_;
  std::string resumeToken_;
  double frameLength_;  // game seconds
  std::function<void(const std::string& token)> welcomed_;
  LineSink history_;  // the caller's: every settled round is noted on its way there
  std::unique_ptr<net::TcpHub> hub_;
  net::TcpLink* link_ = nullptr;           // owned by the phone, through the counter
  const CountingLink* counter_ = nullptr;  // owned by the phone
  BotPhone phone_;
  long long lastSettled_ = 0;  // the host's number of the last round this phone settled
  bool inRoom_ = false;        // a joiner the room has welcomed
};

}  // namespace sim

// The checks every transport applies to what one peer sends, whatever carries it (a TCP
// stream, a WebSocket): a size cap on each record, a rate limit, and a count of faults
// that ends a peer which keeps misbehaving. A record over the cap or over the rate is
// dropped with a log line; faults within a short window add up to a disconnection. One
// guard per peer, owned by the transport; it reads no clock, the caller passes the time.
#pragma once

#include "net/Clock.h"

#include <chrono>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace net {

inline constexpr std::size_t kMaxRecordBytes = 16 * 1024;  // the largest record a peer may send

struct GuardLimits {
  std::size_t maxRecordBytes = kMaxRecordBytes;
  int recordsPerSecond = 50;
  // A peer that commits this many faults within `faultWindow` is disconnected. Each
  // oversized or refused record is a fault; so is each second in which it went over the rate.
  int faultsBeforeDisconnect = 5;
  std::chrono::steady_clock::duration faultWindow = std::chrono::seconds(10);
};

enum class Verdict {
  Accept,     // hand the record on
  Drop,       // throw this record away; the peer stays
  Disconnect  // throw it away and end the peer's connection
};

class PeerGuard {
 public:
  // `peerName` names the peer in log lines ("peer 3 (192.0.2.7)").
  explicit PeerGuard(std::string peerName, GuardLimits limits = {});

  // One record of `recordBytes` arrived at `now`.
  Verdict Admit(std::size_t recordBytes, SteadyTime now);
  // A record that passed `Admit` was refused further up (unreadable, or refused by its
  // receiver); `what` says why, for the log.
  Verdict NoteFault(std::string_view what, SteadyTime now);

 private:
  bool OverRate(SteadyTime now);
  Verdict Fault(std::string_view what, SteadyTime now);

  std::string peerName_;
  GuardLimits limits_;
  SteadyTime windowStart_{};
  int recordsInWindow_ = 0;
  bool windowOverflowed_ = false;
  std::deque<SteadyTime> recentFaults_;
};

}  // namespace net

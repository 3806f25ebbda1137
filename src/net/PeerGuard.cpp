/*
 * Judges what one peer sends and answers each record with a verdict that the caller must carry
 * out, since no connection is touched here. Size and rate breaches found on arrival and refusals
 * reported later through NoteFault all end in Fault, so they share one tally.
 */
#include "net/PeerGuard.h"

#include "engine/Log.h"

#include <utility>

namespace net {

PeerGuard::PeerGuard(std::string peerName, GuardLimits limits)
    : peerName_(std::move(peerName)), limits_(limits) {}

Verdict PeerGuard::Admit(std::size_t recordBytes, SteadyTime now) {
  // An oversized record returns before OverRate, so it is a fault but does not count toward the
  // rate.
  if (recordBytes > limits_.maxRecordBytes) {
    engine::Log().warn("{}: dropped a record of {} bytes, over the cap of {} bytes", peerName_,
                       recordBytes, limits_.maxRecordBytes);
    return Fault("an oversized record", now);
  }
  if (!OverRate(now)) {
    return Verdict::Accept;
  }
  if (windowOverflowed_) {
    return Verdict::Drop;  // this second's overflow is already logged and counted
  }
  // Set once per window, so a burst costs one fault however long it is. With the default limits, a
  // peer flooding without pause faults about once a second and is disconnected on the fifth.
  windowOverflowed_ = true;
  engine::Log().warn("{}: more than {} records a second; dropping the rest of this second",
                     peerName_, limits_.recordsPerSecond);
  return Fault("records over the rate", now);
}

Verdict PeerGuard::NoteFault(std::string_view what, SteadyTime now) {
  engine::Log().warn("{}: dropped {}", peerName_, what);
  return Fault(what, now);
}

// Counts records in windows of one second, each starting with the first record after
// the previous one ended.
bool PeerGuard::OverRate(SteadyTime now) {
  // A count of zero marks the very first record, when windowStart_ holds no real time yet.
  if (recordsInWindow_ == 0 || now - windowStart_ >= std::chrono::seconds(1)) {
    windowStart_ = now;
    recordsInWindow_ = 0;
    windowOverflowed_ = false;
  }
  ++recordsInWindow_;
  return recordsInWindow_ > limits_.recordsPerSecond;
}

Verdict PeerGuard::Fault(std::string_view what, SteadyTime now) {
  // Times are appended in order, so the oldest is in front and the loop can stop at the first one
  // still inside the window.
  while (!recentFaults_.empty() && now - recentFaults_.front() >= limits_.faultWindow) {
    recentFaults_.pop_front();
  }
  recentFaults_.push_back(now);
  if (static_cast<int>(recentFaults_.size()) < limits_.faultsBeforeDisconnect) {
    return Verdict::Drop;
  }
  engine::Log().warn(
      "{}: disconnected after {} faults within {} s, the last {}", peerName_, recentFaults_.size(),
      std::chrono::duration_cast<std::chrono::seconds>(limits_.faultWindow).count(), what);
  return Verdict::Disconnect;
}

}  // namespace net

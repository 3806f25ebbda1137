// The time the transports read for heartbeats, rate windows and resume grace. Network
// timeouts run in real time whatever the game's clock does, so this is a steady clock;
// tests hand in a clock of their own and move it instead of waiting.
#pragma once

#include <chrono>
#include <functional>

namespace net {

using SteadyTime = std::chrono::steady_clock::time_point;
using SteadyClock = std::function<SteadyTime()>;

inline SteadyClock RealSteadyClock() {
  return [] { return std::chrono::steady_clock::now(); };
}

}  // namespace net

// Network tests wait for the other side in real time: poll, nap a millisecond, and give up
// after a bound so a fault fails the test instead of hanging it.
#pragma once

#include <chrono>
#include <thread>

namespace net::testing {

template <class Poll, class Done>
bool PollUntil(Poll poll, Done done, std::chrono::milliseconds bound = std::chrono::seconds(5)) {
  const auto end = std::chrono::steady_clock::now() + bound;
  while (std::chrono::steady_clock::now() < end) {
    poll();
    if (done()) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

}  // namespace net::testing

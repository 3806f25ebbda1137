// Events handed from a transport's network thread to the thread that polls it: pushed one
// by one under a lock, taken all at once, so the poller holds the lock only for a swap.
#pragma once

#include <mutex>
#include <utility>
#include <vector>

namespace net {

template <class Event>
class Mailbox {
 public:
  void Push(Event event) {
    const std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
  }
  std::vector<Event> TakeAll() {
    std::vector<Event> taken;
    const std::lock_guard lock(mutex_);
    taken.swap(events_);
    return taken;
  }

 private:
  std::mutex mutex_;
  std::vector<Event> events_;
};

}  // namespace net

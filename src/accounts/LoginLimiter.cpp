/*
 * Keeps a queue of failure times per name and per address, both maps under one lock. Allows
 * records nothing itself: the caller asks it before checking a password and then reports the
 * outcome through NoteFailure or NoteSuccess.
 */
#include "accounts/LoginLimiter.h"

#include <algorithm>

namespace accounts {
namespace {

// Past this many names or addresses remembered, the stale ones are swept.
constexpr std::size_t kSweepAbove = 10000;

}  // namespace

LoginLimiter::LoginLimiter(Limits limits) : limits_(limits) {}

std::size_t LoginLimiter::Recent(Failures& failures, const std::string& key,
                                 std::int64_t now) const {
  const auto found = failures.find(key);
  if (found == failures.end()) {
    return 0;
  }
  auto& times = found->second;
  // Expired times sit at the front as long as callers pass times that do not go back. With a 900
  // second window and now at 1000, a failure at 100 is dropped and one at 101 still counts.
  while (!times.empty() && times.front() <= now - limits_.windowSeconds) {
    times.pop_front();
  }
  if (times.empty()) {
    failures.erase(found);
    return 0;
  }
  return times.size();
}

void LoginLimiter::Forget(Failures& failures, std::int64_t now) const {
  if (failures.size() <= kSweepAbove) {
    return;
  }
  std::erase_if(failures, [&](const auto& entry) {
    // The back holds the newest failure, so a key goes only when its whole queue has expired.
    return entry.second.empty() || entry.second.back() <= now - limits_.windowSeconds;
  });
}

bool LoginLimiter::Allows(const std::string& name, const std::string& address, std::int64_t now) {
  const std::lock_guard hold(lock_);
  return Recent(byName_, name, now) < limits_.perAccount &&
         Recent(byAddress_, address, now) < limits_.perAddress;
}

void LoginLimiter::NoteFailure(const std::string& name, const std::string& address,
                               std::int64_t now) {
  const std::lock_guard hold(lock_);
  Forget(byName_, now);
  Forget(byAddress_, now);
  byName_[name].push_back(now);
  byAddress_[address].push_back(now);
}

void LoginLimiter::NoteSuccess(const std::string& name) {
  const std::lock_guard hold(lock_);
  byName_.erase(name);
}

}  // namespace accounts

// Slows down guessing passwords: failed logins are counted per account name and per address
// over a sliding window, and past either limit further attempts are refused without a check
// until old failures age out. A good login clears its account's count, never its address's.
// Kept in memory (one process); safe to share between threads. Reads no clock: the caller
// passes the time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace accounts {

class LoginLimiter {
 public:
  struct Limits {
    std::size_t perAccount = 5;   // failures in the window
    std::size_t perAddress = 20;  // failures in the window
    std::int64_t windowSeconds = 900;
  };

  explicit LoginLimiter(Limits limits);

  bool Allows(const std::string& name, const std::string& address, std::int64_t now);
  void NoteFailure(const std::string& name, const std::string& address, std::int64_t now);
  void NoteSuccess(const std::string& name);

 private:
  using Failures = std::unordered_map<std::string, std::deque<std::int64_t>>;
  // Failures of `key` still inside the window; forgets the rest.
  std::size_t Recent(Failures& failures, const std::string& key, std::int64_t now) const;
  void Forget(Failures& failures, std::int64_t now) const;

  Limits limits_;
  std::mutex lock_;
  Failures byName_;
  Failures byAddress_;
};

}  // namespace accounts

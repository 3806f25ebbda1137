// Passwords as the store keeps them: Argon2id through libsodium with its interactive limits
// (64 MiB and a fraction of a second a hash), so a stolen table costs an attacker dearly. Both
// calls block for that long: they belong on a worker thread, never on a rooms' event loop.
#pragma once

#include <optional>
#include <string>

namespace accounts {

class PasswordHasher {
 public:
  // The encoded hash (algorithm, limits, salt and digest); nothing when memory ran out.
  static std::optional<std::string> Hash(const std::string& password);
  // Whether `password` matches `hash`; false for a hash that is not one of ours.
  static bool Verify(const std::string& hash, const std::string& password);
  // Spends as long as a real check on a hash of no account, so that a name that does not exist
  // takes as long to refuse as a wrong password.
  static void VerifyNothing(const std::string& password);
};

}  // namespace accounts

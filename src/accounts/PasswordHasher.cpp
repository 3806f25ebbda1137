/*
 * Hashes and checks passwords through libsodium, whose encoded string carries the salt and limits
 * that Verify needs.
 */
#include "accounts/PasswordHasher.h"

#include <sodium.h>

namespace accounts {

std::optional<std::string> PasswordHasher::Hash(const std::string& password) {
  char hash[crypto_pwhash_STRBYTES];
  // sodium_init returns 1 when the library is already set up, so only a negative result is a
  // failure.
  if (sodium_init() < 0 ||
      crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    return std::nullopt;
  }
  return std::string(hash);
}

bool PasswordHasher::Verify(const std::string& hash, const std::string& password) {
  // An encoded hash fits this size including its terminator, so longer text cannot be one.
  if (hash.size() >= crypto_pwhash_STRBYTES) {
    return false;
  }
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

void PasswordHasher::VerifyNothing(const std::string& password) {
  // Made once; a static's start-up is thread-safe.
  static const std::string decoy = Hash("no account has this password").value_or("");
  Verify(decoy, password);
}

}  // namespace accounts

// The bearer tokens a login hands out: 32 random bytes from libsodium written as 64 hexadecimal
// digits. The store keeps only a hash of each (BLAKE2b), so its table alone lets nobody in.
#pragma once

#include <string>
#include <string_view>

namespace accounts {

class SessionToken {
 public:
  static std::string Make();
  // Whether `text` has a token's form: 64 lower-case hexadecimal digits.
  static bool IsWellFormed(std::string_view text);
  // The hash under which the store keeps `token`, in hexadecimal.
  static std::string HashOf(std::string_view token);
};

}  // namespace accounts

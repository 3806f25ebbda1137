/*
 * Makes random tokens, checks the form of those that come back and derives the hash they are
 * looked up by.
 */
#include "accounts/SessionToken.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace accounts {
namespace {

constexpr std::size_t kTokenBytes = 32;

template <std::size_t N>
std::string Hex(const std::array<unsigned char, N>& bytes) {
  // sodium_bin2hex also writes a terminating zero: 32 bytes need 65 characters, and dropping the
  // last leaves 64.
  std::string text(N * 2 + 1, '\0');
  sodium_bin2hex(text.data(), text.size(), bytes.data(), bytes.size());
  text.pop_back();
  return text;
}

}  // namespace

std::string SessionToken::Make() {
  std::array<unsigned char, kTokenBytes> bytes{};
  if (sodium_init() < 0) {
    throw std::runtime_error("the system's random source cannot be used");
  }
  randombytes_buf(bytes.data(), bytes.size());
  return Hex(bytes);
}

bool SessionToken::IsWellFormed(std::string_view text) {
  return text.size() == kTokenBytes * 2 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// Hashes the token's text, not the bytes it encodes, so the same digits in capitals would give
// another hash; IsWellFormed accepts only lower case.
std::string SessionToken::HashOf(std::string_view token) {
  std::array<unsigned char, crypto_generichash_BYTES> digest{};
  crypto_generichash(digest.data(), digest.size(),
                     reinterpret_cast<const unsigned char*>(token.data()), token.size(), nullptr,
                     0);
  return Hex(digest);
}

}  // namespace accounts

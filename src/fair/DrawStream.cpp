#include "fair/DrawStream.h"

#include "engine/Sodium.h"
#include "fair/SeedMemo.h"

#include <array>
#include <charconv>
#include <utility>

namespace fair {
namespace {

constexpr std::uint64_t kTwoTo32 = std::uint64_t{1} << 32;
constexpr std::size_t kNumbersPerDigest = crypto_auth_hmacsha256_BYTES / 4;
constexpr std::size_t kLongestTail =
    std::size_t{2} * (1 + 20);  // ":j:k" with j and k at their longest

std::uint32_t BigEndianAt(const std::array<unsigned char, crypto_auth_hmacsha256_BYTES>& digest,
                          std::size_t number) {
  const unsigned char* at = digest.data() + 4 * number;
  return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) |
         std::uint32_t{at[3]};
}

// Plain decimal digits, as the message spells j and k.
void AppendDecimal(std::string& text, std::uint64_t number) {
  std::array<char, 20> digits;
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
  text.append(digits.data(), end);
}

// The HMAC with the seed's key absorbed (its two padding blocks hashed).
crypto_auth_hmacsha256_state KeyedWith(const ServerSeed& seed) {
  thread_local SeedMemo<crypto_auth_hmacsha256_state> last;
  return last.Get(seed, [](const ServerSeed& key) {
    engine::EnsureSodium();
    crypto_auth_hmacsha256_state keyed;
    crypto_auth_hmacsha256_init(&keyed, key.data(), key.size());
    return keyed;
  });
}

}  // namespace

DrawStream::DrawStream(const ServerSeed& seed, std::string clientSeed)
    : keyed_(KeyedWith(seed)), clientSeed_(std::move(clientSeed)) {
  message_.reserve(clientSeed_.size() + kLongestTail);
  message_ = clientSeed_;
  message_ += ':';
}

std::uint32_t DrawStream::NextPosition(std::uint32_t remaining) {
  const std::uint32_t j = next_++;
  if (remaining <= 1) {
    return 0;
  }
  // The largest multiple of m below 2^32: numbers at or above it would favour low positions.
  const std::uint64_t limit = kTwoTo32 / remaining * remaining;
  const std::size_t prefix = clientSeed_.size() + 1;  // "<client seed>:"
  std::array<unsigned char, crypto_auth_hmacsha256_BYTES> digest;
  for (std::uint64_t k = 0;; ++k) {
    message_.resize(prefix);
    AppendDecimal(message_, j);
    message_ += ':';
    AppendDecimal(message_, k);
    crypto_auth_hmacsha256_state state = keyed_;
    crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(message_.data()),
                                  message_.size());
    crypto_auth_hmacsha256_final(&state, digest.data());
    for (std::size_t i = 0; i < kNumbersPerDigest; ++i) {
      const std::uint32_t u = BigEndianAt(digest, i);
      if (u < limit) {
        return u % remaining;
      }
    }
  }
}

}  // namespace fair

#include "fair/DrawStream.h"

#include "fair/SeedMemo.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <sodium.h>

#include <array>
#include <charconv>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace fair {

class DrawStream::KeyedHmac {
 public:
  static constexpr std::size_t kDigestBytes = 32;
  using Digest = std::array<unsigned char, kDigestBytes>;

  explicit KeyedHmac(const ServerSeed& key) {
    char digestName[] = "SHA256";
    const OSSL_PARAM settings[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0),
        OSSL_PARAM_construct_end()};
    if (!context_ || EVP_MAC_init(context_.get(), key.data(), key.size(), settings) != 1) {
      throw std::runtime_error("HMAC-SHA256 is not available");
    }
  }

  // Starting again from the key set once: no padding block is hashed again.
  Digest Of(std::string_view text) {
    Digest digest{};
    std::size_t written = 0;
    if (EVP_MAC_init(context_.get(), nullptr, 0, nullptr) != 1 ||
        EVP_MAC_update(context_.get(), reinterpret_cast<const unsigned char*>(text.data()),
                       text.size()) != 1 ||
        EVP_MAC_final(context_.get(), digest.data(), &written, digest.size()) != 1 ||
        written != digest.size()) {
      throw std::runtime_error("HMAC-SHA256 failed");
    }
    return digest;
  }

 private:
  struct FreeMac {
    void operator()(EVP_MAC* mac) const { EVP_MAC_free(mac); }
  };
  struct FreeContext {
    void operator()(EVP_MAC_CTX* context) const { EVP_MAC_CTX_free(context); }
  };
  // Fetched once: looking the algorithm up costs more than a round's digests.
  static EVP_MAC* Hmac() {
    static const std::unique_ptr<EVP_MAC, FreeMac> fetched{EVP_MAC_fetch(nullptr, "HMAC", nullptr)};
    return fetched.get();
  }

  std::unique_ptr<EVP_MAC_CTX, FreeContext> context_{Hmac() != nullptr ? EVP_MAC_CTX_new(Hmac())
                                                                       : nullptr};
};

namespace {

constexpr std::uint64_t kTwoTo32 = std::uint64_t{1} << 32;
constexpr std::size_t kNumbersPerDigest = DrawStream::KeyedHmac::kDigestBytes / 4;
constexpr std::size_t kLongestTail =
    std::size_t{2} * (1 + 20);  // ":j:k" with j and k at their longest

std::uint32_t BigEndianAt(const DrawStream::KeyedHmac::Digest& digest, std::size_t number) {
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

// The HMAC with the seed's key set (its two padding blocks hashed).
std::shared_ptr<DrawStream::KeyedHmac> KeyedWith(const ServerSeed& seed) {
  thread_local SeedMemo<std::shared_ptr<DrawStream::KeyedHmac>> last;
  return last.Get(
      seed, [](const ServerSeed& key) { return std::make_shared<DrawStream::KeyedHmac>(key); });
}

// The positions found for the last seeds asked for on this thread.
std::shared_ptr<DrawStream::FoundPositions> FoundFor(const ServerSeed& seed,
                                                     const std::string& clientSeed) {
  struct Last {
    ServerSeed seed{};
    std::string clientSeed;
    std::shared_ptr<DrawStream::FoundPositions> found;
  };
  thread_local Last last;
  // Constant time: the seed is secret until the round is revealed.
  if (!last.found || sodium_memcmp(last.seed.data(), seed.data(), seed.size()) != 0 ||
      last.clientSeed != clientSeed) {
    last = {seed, clientSeed, std::make_shared<DrawStream::FoundPositions>()};
  }
  return last.found;
}

}  // namespace

DrawStream::DrawStream(const ServerSeed& seed, std::string clientSeed)
    : found_(FoundFor(seed, clientSeed)),
      keyed_(KeyedWith(seed)),
      clientSeed_(std::move(clientSeed)) {
  message_.reserve(clientSeed_.size() + kLongestTail);
  message_ = clientSeed_;
  message_ += ':';
}

std::uint32_t DrawStream::NextPosition(std::uint32_t remaining) {
  const std::uint32_t j = next_++;
  if (remaining <= 1) {
    return 0;
  }
  FoundPositions& found = *found_;
  if (j < found.size() && found[j].remaining == remaining) {
    return found[j].position;
  }
  const std::uint32_t position = WorkOutPosition(j, remaining);
  if (j == found.size()) {
    found.push_back({remaining, position});
  }
  return position;
}

std::uint32_t DrawStream::WorkOutPosition(std::uint32_t j, std::uint32_t remaining) {
  // The largest multiple of m below 2^32: numbers at or above it would favour low positions.
  const std::uint64_t limit = kTwoTo32 / remaining * remaining;
  const std::size_t prefix = clientSeed_.size() + 1;  // "<client seed>:"
  for (std::uint64_t k = 0;; ++k) {
    message_.resize(prefix);
    AppendDecimal(message_, j);
    message_ += ':';
    AppendDecimal(message_, k);
    const KeyedHmac::Digest digest = keyed_->Of(message_);
    for (std::size_t i = 0; i < kNumbersPerDigest; ++i) {
      const std::uint32_t u = BigEndianAt(digest, i);
      if (u < limit) {
        return u % remaining;
      }
    }
  }
}

}  // namespace fair

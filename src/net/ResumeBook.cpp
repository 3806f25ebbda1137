/*
 * Keeps two maps in step, peer to entry and token to peer, so that a peer can be found from either
 * side. A token is issued, held when the connection breaks, and then redeemed, expired or
 * forgotten.
 */
#include "net/ResumeBook.h"

#include <sodium.h>

#include <array>
#include <stdexcept>

namespace net {
namespace {

std::string RandomToken() {
  std::array<unsigned char, 32> bytes{};
  randombytes_buf(bytes.data(), bytes.size());
  // Two digits for each of the 32 bytes plus the terminating zero that sodium_bin2hex writes; the
  // returned string leaves that zero out.
  std::array<char, bytes.size() * 2 + 1> hex{};
  sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
  return std::string(hex.data(), bytes.size() * 2);
}

}  // namespace

ResumeBook::ResumeBook(std::chrono::steady_clock::duration grace) : grace_(grace) {
  // libsodium must be initialised before it is used; a negative result is failure, while 1 only
  // means it was already done.
  if (sodium_init() < 0) {
    throw std::runtime_error("the system's random source is not available");
  }
}

std::string ResumeBook::Issue(Peer peer) {
  // Clears the old pair first, because emplace would leave an existing entry for this peer
  // unchanged.
  Forget(peer);
  std::string token = RandomToken();
  peerByToken_.emplace(token, peer);
  entries_.emplace(peer, Entry{token, std::nullopt});
  return token;
}

void ResumeBook::Hold(Peer peer, SteadyTime now) {
  const auto found = entries_.find(peer);
  if (found != entries_.end()) {
    found->second.heldUntil = now + grace_;
  }
}

std::optional<ResumeBook::Peer> ResumeBook::Redeem(std::string_view token, SteadyTime now) {
  const auto named = peerByToken_.find(std::string(token));
  if (named == peerByToken_.end()) {
    return std::nullopt;
  }
  Entry& entry = entries_.at(named->second);
  // The deadline itself is already too late: held at 100 s with 60 s of grace, a token works until
  // just before 160 s.
  if (entry.heldUntil && now >= *entry.heldUntil) {
    return std::nullopt;
  }
  entry.heldUntil.reset();
  return named->second;
}

void ResumeBook::Forget(Peer peer) {
  const auto found = entries_.find(peer);
  if (found == entries_.end()) {
    return;
  }
  peerByToken_.erase(found->second.token);
  entries_.erase(found);
}

std::vector<ResumeBook::Peer> ResumeBook::Expire(SteadyTime now) {
  std::vector<Peer> expired;
  for (const auto& [peer, entry] : entries_) {
    if (entry.heldUntil && now >= *entry.heldUntil) {
      expired.push_back(peer);
    }
  }
  // Forget erases from entries_, so it must wait until the loop over that map has ended.
  for (const Peer peer : expired) {
    Forget(peer);
  }
  return expired;
}

}  // namespace net

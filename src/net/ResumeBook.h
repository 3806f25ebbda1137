// Who may take back a place after a broken connection. Each peer gets a secret token when it
// joins; when its connection breaks, the token stays good for a grace period (60 s), and a
// new connection that presents it within that time is the same peer again. A peer that
// leaves on purpose, or is dropped, loses its token at once. Transport-neutral: the caller
// passes the time and decides what a peer id means.
#pragma once

#include "net/Clock.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace net {

class ResumeBook {
 public:
  using Peer = std::uint32_t;

  explicit ResumeBook(std::chrono::steady_clock::duration grace = std::chrono::seconds(60));

  // A fresh token for `peer` (64 hexadecimal digits from the system's random source), which
  // replaces any it held.
  std::string Issue(Peer peer);
  // The peer's connection broke at `now`: its token is good until `now` plus the grace.
  void Hold(Peer peer, SteadyTime now);
  // The peer whose token this is, if the token is known and not past its grace; a held
  // peer is live again afterwards. A live peer's token names it too, for a phone that
  // reconnects before the old connection is seen to break.
  std::optional<Peer> Redeem(std::string_view token, SteadyTime now);
  // The peer left or was dropped: its token is void.
  void Forget(Peer peer);
  // Voids the tokens whose grace ended by `now` and returns their peers.
  std::vector<Peer> Expire(SteadyTime now);

 private:
  struct Entry {
    std::string token;
    std::optional<SteadyTime> heldUntil;  // empty while the peer is connected
  };

  std::chrono::steady_clock::duration grace_;
  std::unordered_map<Peer, Entry> entries_;
  std::unordered_map<std::string, Peer> peerByToken_;
};

}  // namespace net

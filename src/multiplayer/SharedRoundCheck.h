// A phone's check of the shared table's shoe, made from the host's records alone: it notes
// the commitment that opens betting (the first one since the last reveal holds), every card the
// host deals or relays in drawing order (the dealer's five, two per bettor in seat order, then
// every hit, double and split card), and when the round-end record reveals the seeds it checks the
// commitment, that the round's client seed holds this phone's own at its seat, and every card
// against the scheme. A failure is logged with the words a player is shown; it never passes
// silently.
#pragma once

#include "fair/RoundProof.h"
#include "multiplayer/TableRecords.h"

#include <optional>
#include <string>
#include <vector>

namespace multiplayer {

class SharedRoundCheck {
 public:
  enum class Verdict { Sound, CommitmentBroken, ClientSeedNotOurs, CardsDiffer };

  // The client seed this phone sends with its bets.
  void SetOwnClientSeed(std::string seed) { ownSeed_ = std::move(seed); }
  const std::string& OwnClientSeed() const { return ownSeed_; }

  // Every record the host sent this phone, in the order they came, and this phone's own
  // moves as it sends them (the host does not send a phone its own moves back).
  void Hear(const AnyRecord& record);

  // The verdict of the last round revealed; none before the first.
  std::optional<Verdict> LastVerdict() const { return lastVerdict_; }
  // The proof of the last round revealed as this phone saw it (the commitment it noted, the
  // seeds revealed, the cards drawn up to the round's end in drawing order) when that round
  // is `tableRound`; none otherwise.
  const fair::RoundProof* ProofOfRound(int tableRound) const;
  int RoundsFailed() const { return roundsFailed_; }

 private:
  void Deal(const PlayersCardData& deal);
  void Drew(int card);  // a card taken from the pool by a move
  void Reveal(const RoundFinished& end);
  Verdict Judge(const RoundFinished& end) const;

  std::string ownSeed_;
  int ownSeat_ = -1;
  std::string commitNoted_;
  std::vector<int> bettorSeats_;  // in seat order, from the deal
  std::vector<int> shown_;        // card ids in drawing order: the deal, then the pool
  std::size_t nextFromPool_ = 0;  // where in shown_ the next move's card must be
  bool movesMatch_ = true;        // every move's card was the pool's next
  bool dealt_ = false;
  std::optional<Verdict> lastVerdict_;
  std::optional<fair::RoundProof> lastProof_;
  int lastRound_ = 0;
  int roundsFailed_ = 0;
};

}  // namespace multiplayer

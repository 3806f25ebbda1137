/*
 * Follows one round through the records passed to Hear and judges it when the seeds are revealed.
 * BettingOpen fixes the commitment, the deal lays out the cards in drawing order, and moves
 * advance an index through the pool. RoundFinished then makes Reveal store a verdict and a proof
 * and clear the round's state. The result depends on records arriving in table order.
 */
#include "multiplayer/SharedRoundCheck.h"

#include "engine/Log.h"

#include <algorithm>
#include <string_view>
#include <type_traits>

namespace multiplayer {
namespace {

// The round's client seed split back into the bettors' seeds, in seat order.
std::vector<std::string_view> SplitSeeds(std::string_view joined) {
  std::vector<std::string_view> seeds;
  std::size_t start = 0;
  for (std::size_t comma = joined.find(','); comma != std::string_view::npos;
       comma = joined.find(',', start)) {
    seeds.push_back(joined.substr(start, comma - start));
    start = comma + 1;
  }
  seeds.push_back(joined.substr(start));
  return seeds;
}

}  // namespace

void SharedRoundCheck::Hear(const AnyRecord& record) {
  std::visit(
      [this](const auto& held) {
        using Record = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<Record, SeatTaken>) {
          if (held.Yours == 1) {
            ownSeat_ = held.SeatID;
          }
        } else if constexpr (std::is_same_v<Record, BettingOpen>) {
          // The first commitment since the last reveal holds: one announced later, after
          // the bets, counts for nothing.
          if (commitNoted_.empty()) {
            commitNoted_ = held.Commit;
          }
        } else if constexpr (std::is_same_v<Record, PlayersCardData>) {
          Deal(held);
        } else if constexpr (std::is_same_v<Record, WifiHitData> ||
                             std::is_same_v<Record, WifiDoubleData>) {
          Drew(held.card);
        } else if constexpr (std::is_same_v<Record, WifiSplitData>) {
          Drew(held.card1);
          Drew(held.card2);
        } else if constexpr (std::is_same_v<Record, RoundFinished>) {
          Reveal(held);
        }
      },
      record);
}

// Starts the round's notes afresh. With five dealer cards and two bettors of two cards each,
// nextFromPool_ becomes 9, the place of the pool's first card.
void SharedRoundCheck::Deal(const PlayersCardData& deal) {
  dealt_ = true;
  shown_ = deal.BankerCards;
  bettorSeats_.clear();
  const std::vector<int>* seats[] = {&deal.PlayerCards0, &deal.PlayerCards1, &deal.PlayerCards2,
                                     &deal.PlayerCards3, &deal.PlayerCards4};
  for (int seat = 0; seat < 5; ++seat) {
    if (!seats[seat]->empty()) {
      bettorSeats_.push_back(seat);
      shown_.insert(shown_.end(), seats[seat]->begin(), seats[seat]->end());
    }
  }
  nextFromPool_ = shown_.size();
  shown_.insert(shown_.end(), deal.GameCards.begin(), deal.GameCards.end());
  movesMatch_ = true;
}

// Moves heard outside a dealt round are ignored. The index advances even after a mismatch, and
// movesMatch_ stays false until the next deal.
void SharedRoundCheck::Drew(int card) {
  if (!dealt_) {
    return;
  }
  if (nextFromPool_ >= shown_.size() || shown_[nextFromPool_] != card) {
    movesMatch_ = false;
  }
  ++nextFromPool_;
}

SharedRoundCheck::Verdict SharedRoundCheck::Judge(const RoundFinished& end) const {
  // A phone that did not bet skips the seed check. With bettors at seats 0, 2 and 4, seat 2 must
  // find its own seed second in the list.
  const auto mine = std::find(bettorSeats_.begin(), bettorSeats_.end(), ownSeat_);
  if (mine != bettorSeats_.end()) {
    const std::vector<std::string_view> seeds = SplitSeeds(end.ClientSeed);
    const auto place = static_cast<std::size_t>(mine - bettorSeats_.begin());
    if (seeds.size() != bettorSeats_.size() || seeds[place] != ownSeed_) {
      return Verdict::ClientSeedNotOurs;
    }
  }
  if (!movesMatch_) {
    return Verdict::CardsDiffer;
  }
  switch (fair::CheckRound(commitNoted_, end.ServerSeed, end.ClientSeed, shown_)) {
    case fair::ProofVerdict::Sound:
      return Verdict::Sound;
    case fair::ProofVerdict::SeedUnreadable:
    // An unreadable server seed cannot be matched to its commitment, so both cases give the same
    // verdict.
    case fair::ProofVerdict::CommitmentBroken:
      return Verdict::CommitmentBroken;
    case fair::ProofVerdict::CardsDiffer:
      break;
  }
  return Verdict::CardsDiffer;
}

// The pointer leads into lastProof_, which the next reveal overwrites.
const fair::RoundProof* SharedRoundCheck::ProofOfRound(int tableRound) const {
  return lastProof_ && lastRound_ == tableRound ? &*lastProof_ : nullptr;
}

void SharedRoundCheck::Reveal(const RoundFinished& end) {
  if (!dealt_) {
    return;  // nobody bet: no cards to prove
  }
  // The judgement must come before the notes are cleared below.
  lastVerdict_ = Judge(end);
  // Extra moves can push the index past the end of shown_, so it is clamped before the range is
  // built. Undrawn pool cards stay out of the proof.
  const auto drawn = static_cast<std::ptrdiff_t>(std::min(nextFromPool_, shown_.size()));
  lastProof_ = fair::RoundProof{.commit = commitNoted_,
                                .serverSeed = end.ServerSeed,
                                .clientSeed = end.ClientSeed,
                                .drawn = {shown_.begin(), shown_.begin() + drawn}};
  lastRound_ = end.TableRound;
  if (*lastVerdict_ != Verdict::Sound) {
    ++roundsFailed_;
    engine::Log().error("{} (round {}: commit {}, seed {}, client seed \"{}\")",
                        fair::kCardsDoNotMatch, end.TableRound, commitNoted_, end.ServerSeed,
                        end.ClientSeed);
  }
  // Ends the round: moves are ignored until the next deal, and the emptied commitment lets the
  // next BettingOpen be noted.
  dealt_ = false;
  shown_.clear();
  commitNoted_.clear();
}

}  // namespace multiplayer

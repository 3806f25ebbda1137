// The table's record of every settled round: the cards of every hand in the order they
// came, the player's actions, bets, every settlement with its payout and text, and the
// balance before and after, and the proof of the round's cards ("fair": commitment, server
// and client seeds, the ids drawn). The round controller finishes one entry per settlement
// and appends it, as one compact JSON object, to the engine's record log. While a round is
// open, every change of the local player's balance also rewrites the log's open record (the
// entry as far as the round went, marked "abandoned", with its "stake"), in the same store
// batch as the balance, so a round cut short by the end of the process is still accounted
// for. One per table scene.
#pragma once

#include "core/GameEnums.h"
#include "engine/Component.h"
#include "engine/Weak.h"
#include "fair/RoundProof.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class CompactJsonWriter;
}

namespace table {

class CardPlayer;

class HandHistory : public engine::Component {
 public:
  static HandHistory* Reference();

  // The local player's balance before a chip is staked and the coins it took; the first call
  // of a round fixes the round's starting balance.
  void NoteStake(int balanceBeforeChip, int coins);
  // The whole stake came back before the deal: the round never happened.
  void NoteStakeReturned();
  // One of "hit", "stand", "double", "split", "insurance_yes", "insurance_no".
  void NoteAction(int seat, int handIndex, std::string action);
  void NoteInsurance(int seat, int coins);
  // Free coins paid to the local player while a round is open (a level-up reward, a
  // rewarded video): the entry lists them so that its balance still adds up. Coins paid
  // before the first stake are already in the round's starting balance.
  void NoteGrant(int coins);
  // A stake or a gift has begun the round's entry: a grant now is listed in it.
  bool RoundOpen() const { return balanceBefore_.has_value(); }
  // Coins the local player paid for a gift, listed apart from the bets for the same reason.
  // A gift paid between rounds opens the next round's entry, whose starting balance is then
  // the one before the gift, so that every entry still follows the one before it.
  void NoteGiftPaid(int balanceBeforeGift, int coins);
  void NoteSettlement(int seat, int handIndex, core::PlayerStatus status, int payout,
                      const std::optional<std::string>& text);
  // At a shared table: the host's number of the round being settled, written with it.
  void NoteTableRound(int tableRound) { tableRound_ = tableRound; }
  // The dealer's revealed proof of the round's cards, written as the entry's "fair".
  void NoteProof(fair::RoundProof proof);
  // Rewrites the log's open record from the round so far; nothing when no round is open or
  // the log keeps no open record. Called in the store batch of each change it follows.
  void SaveOpenRound();
  // At a shared table: this phone came in while the round was being played, so it saw only
  // part of it; unless the local player has a stake in it, its entry is not written.
  void NoteJoinedMidRound() { joinedMidRound_ = true; }
  // The local player took over a seat whose stake is already on the table: its coins are out
  // of the stored balance as if staked here.
  void NoteStakeTakenOver();
  // Whether the stored balance is without a stake of a round not yet settled or returned, as
  // stored with the balance (so also after the process was ended and started again).
  bool StakeIsOut() const;
  // Writes the round's entry and starts a fresh one.
  void FinishRound(const CardPlayer& dealer, const std::vector<engine::Weak<CardPlayer>>& players);

  // What one seat of a settled round staked (every hand's bet, insurance chips included) and
  // was paid back.
  struct SeatMoney {
    int seat = 0;
    int stake = 0;
    int payout = 0;
  };
  using RoundSettled =
      std::function<void(std::optional<int> tableRound, const std::vector<SeatMoney>& seats)>;
  // Told at every round's end what each seat at the table staked and was paid.
  void OnRoundSettled(RoundSettled listener) { roundSettled_ = std::move(listener); }
  // Writes the entry of a round that the local player's seat was played out and settled in
  // while this phone was away: `bets` and `payout` as the host's table settled them, `stake`
  // the part of the bets that leaves the balance now (0 when it had left already).
  // The settlement takes the stake that was out (`StakeIsOut` reads false afterwards).
  void NoteSettledAway(int tableRound, int seat, int bets, int payout, int stake, int balanceBefore,
                       int balanceAfter);

 private:
  struct Settlement {
    core::PlayerStatus status = core::PlayerStatus::None;
    int payout = 0;
    std::optional<std::string> text;
  };
  struct HandNotes {
    std::vector<std::string> actions;
    std::vector<Settlement> settlements;
  };
  struct SeatNotes {
    int insurance = 0;
    std::map<int, HandNotes> hands;  // by hand index
  };

  // The round's entry; an abandoned one also carries its stake so far.
  std::string ComposeEntry(const CardPlayer* dealer,
                           const std::vector<engine::Weak<CardPlayer>>& players, bool abandoned);
  void WritePlayers(engine::CompactJsonWriter& out,
                    const std::vector<engine::Weak<CardPlayer>>& players);
  void WriteProof(engine::CompactJsonWriter& out) const;
  void StartAfresh();
  void MarkStakeOut();
  void ClearStakeOut();

  std::optional<int> balanceBefore_;
  std::optional<int> tableRound_;
  long long stake_ = 0;  // coins the local player's chips took this round
  long long grants_ = 0;
  long long giftsPaid_ = 0;
  bool entryWritten_ = false;  // by this table scene
  bool joinedMidRound_ = false;
  bool stakeMarked_ = false;        // this round's stake is marked out in the store
  std::map<int, SeatNotes> seats_;  // by seat
  std::optional<fair::RoundProof> proof_;
  RoundSettled roundSettled_;
};

}  // namespace table

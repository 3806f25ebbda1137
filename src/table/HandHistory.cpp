/*
 * Gathers notes about the current round and turns them into one JSON entry. Stakes, actions,
 * grants, gifts and settlements collect in members until FinishRound appends the entry and
 * StartAfresh empties them; SaveOpenRound writes the same entry, marked as abandoned, along the
 * way. balanceBefore_ doubles as the sign that an entry has begun, since the first stake or gift
 * sets it. Apart from these notes, a mark in the preference store says that a stake is out of the
 * stored balance, and it outlives this object.
 */
#include "table/HandHistory.h"

#include "core/GameData.h"
#include "core/PreferenceKeys.h"
#include "engine/CompactJsonWriter.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MissingPiece.h"
#include "engine/PreferenceStore.h"
#include "engine/RecordLog.h"
#include "table/Card.h"
#include "table/CardPlayer.h"
#include "table/CardSpawner.h"
#include "table/PlayerManager.h"
#include "table/PlayercardHolder.h"
#include "table/ScoreController.h"

#include <utility>

namespace table {
namespace {

// Each card becomes a pair, [CardType, CardIndex], in the order of CardsGot. A card object that no
// longer exists is left out, so the array can be shorter than the hand was.
void WriteCards(engine::CompactJsonWriter& out, const PlayercardHolder& hand) {
  out.BeginArray();
  for (const auto& handle : hand.CardsGot) {
    if (const Card* card = handle.Get()) {
      out.BeginArray().Int(static_cast<int>(card->CardType)).Int(card->CardIndex).EndArray();
    }
  }
  out.EndArray();
}

}  // namespace

HandHistory* HandHistory::Reference() {
  return engine::Engine::Current().SceneReference<HandHistory>();
}

void HandHistory::NoteStake(int balanceBeforeChip, int coins) {
  // Only the first chip fixes the start: from 1000 coins, chips of 100 and 500 arrive here with
  // 1000 and then 900, and the entry keeps 1000 with a stake of 600.
  if (!balanceBefore_) {
    balanceBefore_ = balanceBeforeChip;
  }
  stake_ += coins;
  MarkStakeOut();
}

void HandHistory::NoteStakeTakenOver() { MarkStakeOut(); }

bool HandHistory::StakeIsOut() const {
  return GetEngine().Preferences().GetInt(core::PreferenceKeys::kStakeOnTable) == 1;
}

void HandHistory::MarkStakeOut() {
  // One store write per round is enough; later chips find stakeMarked_ set and leave the store
  // alone.
  if (!stakeMarked_) {
    GetEngine().Preferences().SetInt(core::PreferenceKeys::kStakeOnTable, 1);
    stakeMarked_ = true;
  }
}

// Only a round this table staked in clears the mark: one it merely watched leaves a stake of an
// earlier round, played out while the phone was away, still to be settled.
void HandHistory::ClearStakeOut() {
  engine::PreferenceStore& preferences = GetEngine().Preferences();
  if (preferences.HasKey(core::PreferenceKeys::kStakeOnTable)) {
    preferences.DeleteKey(core::PreferenceKeys::kStakeOnTable);
  }
  stakeMarked_ = false;
}

void HandHistory::NoteStakeReturned() {
  // Both are copied out first because StartAfresh resets them.
  const std::optional<int> before = balanceBefore_;
  const long long gifts = giftsPaid_;
  StartAfresh();
  GetEngine().Records().DropOpenRecord();
  if (gifts != 0) {
    // The gifts were paid all the same; they stay with the round still to come.
    balanceBefore_ = before;
    // Say the player had 1000 coins, paid 50 for a gift and got a stake of 100 back: the next
    // entry starts at 1000 and lists 50 in gifts, which accounts for the 950 left. SaveOpenRound
    // has to follow DropOpenRecord, or the rewritten record would be dropped too.
    giftsPaid_ = gifts;
    SaveOpenRound();
  }
}

void HandHistory::NoteAction(int seat, int handIndex, std::string action) {
  // Both lookups create the seat and the hand on first use, so nothing has to be registered before
  // the first note.
  seats_[seat].hands[handIndex].actions.push_back(std::move(action));
}

void HandHistory::NoteInsurance(int seat, int coins) { seats_[seat].insurance += coins; }

void HandHistory::NoteGrant(int coins) {
  if (balanceBefore_) {
    grants_ += coins;
  }
}

void HandHistory::NoteProof(fair::RoundProof proof) { proof_ = std::move(proof); }
void HandHistory::NoteGiftPaid(int balanceBeforeGift, int coins) {
  // A gift of 50 paid from 1000 coins fixes the start at 1000; a first chip staked later at 950 no
  // longer changes it.
  if (!balanceBefore_) {
    balanceBefore_ = balanceBeforeGift;
  }
  giftsPaid_ += coins;
}

void HandHistory::NoteSettlement(int seat, int handIndex, core::PlayerStatus status, int payout,
                                 const std::optional<std::string>& text) {
  seats_[seat].hands[handIndex].settlements.push_back({status, payout, text});
}

void HandHistory::SaveOpenRound() {
  engine::RecordLog& log = GetEngine().Records();
  if (!balanceBefore_ || !log.KeepsOpenRecord()) {
    return;  // first, so that a simulation pays only for this test
  }
  const CardSpawner* spawner = engine::Present(CardSpawner::Reference(), "CardSpawner");
  const PlayerManager* manager = engine::Present(PlayerManager::Reference(), "PlayerManager");
  if (spawner == nullptr || manager == nullptr) {
    return;
  }
  // Before the deal the players with bets are not known yet; the local player is.
  const std::vector<engine::Weak<CardPlayer>> players =
      spawner->BettedPlayers.empty() ? std::vector<engine::Weak<CardPlayer>>{manager->OurPlayer}
                                     : spawner->BettedPlayers;
  // The dealer may be null here; ComposeEntry then writes an empty card list and the status None.
  log.SetOpenRecord(ComposeEntry(spawner->CardDealer.Get(), players, true));
}

void HandHistory::FinishRound(const CardPlayer& dealer,
                              const std::vector<engine::Weak<CardPlayer>>& players) {
  engine::RecordLog& log = GetEngine().Records();
  if (joinedMidRound_ && !balanceBefore_) {
    engine::Log().info("a round joined in its middle is not written");
  } else if (log.Wanted()) {
    if (!balanceBefore_) {
      engine::Log().warn("round {} settled without a stake of the local player", log.Count() + 1);
    }
    log.Append(ComposeEntry(&dealer, players, false));
    // Set only after ComposeEntry has run, which reads it to mark the first entry of the visit.
    entryWritten_ = true;
  }
  // The listener is told even when no entry was written. This must come before StartAfresh, which
  // clears the settlements and the table round read here.
  if (roundSettled_) {
    std::vector<SeatMoney> seats;
    for (const auto& handle : players) {
      if (const CardPlayer* player = handle.Get()) {
        SeatMoney money{.seat = player->SeatID, .stake = player->ScoreCtrl->TotalBet()};
        // Adds up every settlement of every hand: a split seat paid 200 on one hand and 0 on the
        // other reports 200. A seat without notes reports a payout of 0.
        for (const auto& [index, hand] : seats_[player->SeatID].hands) {
          for (const Settlement& settlement : hand.settlements) {
            money.payout += settlement.payout;
          }
        }
        seats.push_back(money);
      }
    }
    roundSettled_(tableRound_, seats);
  }
  StartAfresh();
}

void HandHistory::NoteSettledAway(int tableRound, int seat, int bets, int payout, int stake,
                                  int balanceBefore, int balanceAfter) {
  // Clears the mark without asking stakeMarked_, which is false when the stake was marked before
  // this object existed. It comes before the log test because the mark concerns the balance and
  // must go even when no entry is wanted.
  ClearStakeOut();
  engine::RecordLog& log = GetEngine().Records();
  if (!log.Wanted()) {
    return;
  }
  engine::CompactJsonWriter out;
  out.BeginObject().Key("round").Int(static_cast<std::int64_t>(log.Count() + 1));
  out.Key("table_round").Int(tableRound).Key("settled_away").BeginObject();
  out.Key("seat").Int(seat).Key("bets").Int(bets).Key("payout").Int(payout).EndObject();
  out.Key("stake").Int(stake).Key("balance_before").Int(balanceBefore);
  out.Key("balance_after").Int(balanceAfter).EndObject();
  log.Append(out.Take());
}

std::string HandHistory::ComposeEntry(const CardPlayer* dealer,
                                      const std::vector<engine::Weak<CardPlayer>>& players,
                                      bool abandoned) {
  using core::GameData;
  engine::RecordLog& log = GetEngine().Records();
  const CardPlayer* local = nullptr;
  for (const auto& handle : players) {
    if (const CardPlayer* player = handle.Get(); player != nullptr && player->MainPlayer) {
      local = player;
    }
  }
  // The local player's own score is asked first; the stored balance serves when that player is not
  // among `players`.
  const int balanceAfter =
      local != nullptr ? local->ScoreCtrl->GetBalence() : GameData::PlayerBalence;
  // Written as it goes rather than built first: the simulator writes a round per round.
  engine::CompactJsonWriter out;
  // Entries are numbered from 1: when Count gives 12, this one is round 13.
  out.BeginObject().Key("round").Int(static_cast<std::int64_t>(log.Count() + 1));
  if (tableRound_) {
    out.Key("table_round").Int(*tableRound_);
  }
  if (abandoned) {
    out.Key("abandoned").Bool(true).Key("stake").Int(stake_);
  } else if (!entryWritten_) {
    // Result texts and counts belong to one table scene; a reader following them starts over.
    out.Key("first_of_visit").Bool(true);
  }
  out.Key("table").BeginObject();
  out.Key("min").Int(GameData::SelectedLevelData.MinimumBetAmount);
  out.Key("max").Int(GameData::SelectedLevelData.MaximumBetAmount).EndObject();
  // With no stake or gift noted, both balances read the same.
  out.Key("balance_before").Int(balanceBefore_.value_or(balanceAfter));
  out.Key("balance_after").Int(balanceAfter);
  const PlayercardHolder* dealerHand = dealer != nullptr ? dealer->CurrentHand() : nullptr;
  out.Key("dealer").BeginObject().Key("cards");
  if (dealerHand != nullptr) {
    WriteCards(out, *dealerHand);
  } else {
    out.BeginArray().EndArray();
  }
  out.Key("status").String(
      core::EnumName(dealerHand != nullptr ? dealerHand->HandStatus : core::PlayerStatus::None));
  out.EndObject();
  WritePlayers(out, players);
  engine::PreferenceStore& preferences = GetEngine().Preferences();
  out.Key("stats").BeginObject();
  out.Key("TotalGameCount").Int(preferences.GetInt("TotalGameCount"));
  out.Key("wonCount").Int(preferences.GetInt("wonCount")).EndObject();
  if (grants_ != 0) {
    out.Key("grants").Int(grants_);  // only then, so that the usual entry keeps its shape
  }
  if (giftsPaid_ != 0) {
    out.Key("gifts_paid").Int(giftsPaid_);
  }
  WriteProof(out);
  out.EndObject();
  return out.Take();
}

void HandHistory::WritePlayers(engine::CompactJsonWriter& out,
                               const std::vector<engine::Weak<CardPlayer>>& players) {
  out.Key("players").BeginArray();
  for (const auto& handle : players) {
    const CardPlayer* player = handle.Get();
    if (player == nullptr) {
      continue;
    }
    SeatNotes& notes = seats_[player->SeatID];
    out.BeginObject().Key("seat").Int(player->SeatID).Key("local").Bool(player->MainPlayer);
    out.Key("insurance").Int(notes.insurance).Key("hands").BeginArray();
    for (std::size_t i = 0; i < player->PlayerHands.size(); ++i) {
      const int index = static_cast<int>(i);
      // The position in PlayerHands is the key of the notes and also the index of the bet, so
      // NoteAction and NoteSettlement must be called with that same index. Notes under another
      // index would not be written. A hand without notes gets empty arrays, because the lookup
      // creates it; that is also why this method is not const.
      const HandNotes& hand = notes.hands[index];
      out.BeginObject().Key("cards");
      WriteCards(out, *player->PlayerHands[i]);
      out.Key("actions").BeginArray();
      for (const std::string& action : hand.actions) {
        out.String(action);
      }
      out.EndArray().Key("bet").Int(player->ScoreCtrl->GetBetAmount(index));
      out.Key("settlements").BeginArray();
      for (const Settlement& settlement : hand.settlements) {
        out.BeginObject().Key("status").String(core::EnumName(settlement.status));
        out.Key("payout").Int(settlement.payout).Key("text").StringOrNull(settlement.text);
        out.EndObject();
      }
      out.EndArray().EndObject();
    }
    out.EndArray().EndObject();
  }
  out.EndArray();
}

void HandHistory::WriteProof(engine::CompactJsonWriter& out) const {
  // Without a proof the "fair" key is left out altogether rather than written empty, so a reader
  // has to allow for its absence.
  if (!proof_) {
    return;
  }
  out.Key("fair").BeginObject();
  out.Key("commit").String(proof_->commit).Key("server_seed").String(proof_->serverSeed);
  out.Key("client_seed").String(proof_->clientSeed).Key("drawn").BeginArray();
  for (const int id : proof_->drawn) {
    out.Int(id);
  }
  out.EndArray().EndObject();
}

// Resets what belongs to one round. entryWritten_ and roundSettled_ stay as they are, since they
// hold for the whole table scene. A new per-round member has to be reset here too, or it would
// leak into the next entry.
void HandHistory::StartAfresh() {
  if (stakeMarked_) {
    ClearStakeOut();
  }
  joinedMidRound_ = false;
  proof_.reset();
  balanceBefore_.reset();
  tableRound_.reset();
  stake_ = 0;
  grants_ = 0;
  giftsPaid_ = 0;
  seats_.clear();
}

}  // namespace table

#include "table/HandHistory.h"

#include "core/GameData.h"
#include "engine/CompactJson.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RecordLog.h"
#include "table/Card.h"
#include "table/CardPlayer.h"
#include "table/PlayercardHolder.h"
#include "table/ScoreController.h"

namespace table {
namespace {

using Json = nlohmann::ordered_json;

Json CardsOf(const PlayercardHolder& hand) {
  Json cards = Json::array();
  for (const auto& handle : hand.CardsGot) {
    if (const Card* card = handle.Get(); card != nullptr) {
      cards.push_back(Json::array({static_cast<int>(card->CardType), card->CardIndex}));
    }
  }
  return cards;
}

}  // namespace

HandHistory* HandHistory::Reference() {
  return engine::Engine::Current().SceneReference<HandHistory>();
}

void HandHistory::NoteStake(int balanceBeforeChip) {
  if (!balanceBefore_) {
    balanceBefore_ = balanceBeforeChip;
  }
}

void HandHistory::NoteAction(int seat, int handIndex, std::string action) {
  seats_[seat].hands[handIndex].actions.push_back(std::move(action));
}

void HandHistory::NoteInsurance(int seat, int coins) { seats_[seat].insurance += coins; }

void HandHistory::NoteGrant(int coins) {
  if (balanceBefore_) {
    grants_ += coins;
  }
}

void HandHistory::NoteSettlement(int seat, int handIndex, core::PlayerStatus status, int payout,
                                 const std::optional<std::string>& text) {
  seats_[seat].hands[handIndex].settlements.push_back({status, payout, text});
}

void HandHistory::FinishRound(const CardPlayer& dealer,
                              const std::vector<engine::Weak<CardPlayer>>& players) {
  using core::GameData;
  engine::RecordLog& log = GetEngine().Records();
  if (!log.Wanted()) {
    StartAfresh();
    return;
  }
  const CardPlayer* local = nullptr;
  Json seatsJson = Json::array();
  for (const auto& handle : players) {
    const CardPlayer* player = handle.Get();
    if (player == nullptr) {
      continue;
    }
    if (player->MainPlayer) {
      local = player;
    }
    SeatNotes& notes = seats_[player->SeatID];
    Json handsJson = Json::array();
    for (std::size_t i = 0; i < player->PlayerHands.size(); ++i) {
      const int index = static_cast<int>(i);
      HandNotes& hand = notes.hands[index];
      Json settlements = Json::array();
      for (const Settlement& settlement : hand.settlements) {
        settlements.push_back({{"status", core::EnumName(settlement.status)},
                               {"payout", settlement.payout},
                               {"text", settlement.text}});
      }
      handsJson.push_back({{"cards", CardsOf(*player->PlayerHands[i])},
                           {"actions", hand.actions},
                           {"bet", player->ScoreCtrl->GetBetAmount(index)},
                           {"settlements", std::move(settlements)}});
    }
    seatsJson.push_back({{"seat", player->SeatID},
                         {"local", player->MainPlayer},
                         {"insurance", notes.insurance},
                         {"hands", std::move(handsJson)}});
  }
  const int balanceAfter = local != nullptr ? local->ScoreCtrl->GetBalence() : GameData::PlayerBalence;
  if (!balanceBefore_) {
    engine::Log().warn("round {} settled without a stake of the local player", log.Count() + 1);
  }
  const PlayercardHolder* dealerHand = dealer.CurrentHand();
  engine::PreferenceStore& preferences = GetEngine().Preferences();
  Json entry = {
      {"round", log.Count() + 1},
      {"table",
       {{"min", GameData::SelectedLevelData.MinimumBetAmount},
        {"max", GameData::SelectedLevelData.MaximumBetAmount}}},
      {"balance_before", balanceBefore_.value_or(balanceAfter)},
      {"balance_after", balanceAfter},
      {"dealer",
       {{"cards", dealerHand != nullptr ? CardsOf(*dealerHand) : Json::array()},
        {"status", core::EnumName(dealerHand != nullptr ? dealerHand->HandStatus
                                                        : core::PlayerStatus::None)}}},
      {"players", std::move(seatsJson)},
      {"stats",
       {{"TotalGameCount", preferences.GetInt("TotalGameCount")},
        {"wonCount", preferences.GetInt("wonCount")}}}};
  if (grants_ != 0) {
    entry["grants"] = grants_;  // only then, so that the usual entry keeps its shape
  }
  log.Append(engine::ToCompactJson(entry));
  StartAfresh();
}

void HandHistory::StartAfresh() {
  balanceBefore_.reset();
  grants_ = 0;
  seats_.clear();
}

}  // namespace table

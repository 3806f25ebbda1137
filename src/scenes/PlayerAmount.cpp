#include "scenes/PlayerAmount.h"

#include "engine/Text.h"
#include "table/CardPlayer.h"
#include "table/PlayerManager.h"
#include "table/ScoreController.h"

#include <fmt/format.h>

namespace scenes {

void PlayerAmount::Start() {
  FollowPlayer();
  // The book changes on chip presses, deals and settlements alike; a slow look at it keeps
  // the labels current without a hook in every place that pays or books.
  InvokeRepeating(&PlayerAmount::FollowPlayer, kRefreshInterval, kRefreshInterval);
}

void PlayerAmount::SetPlayerBalence(int balance) {
  if (engine::Text* label = PlayerBalenceText.Get(); label != nullptr) {
    label->SetText(fmt::format("Balance {}", balance));
  }
}

void PlayerAmount::SetPlayerBet(int bet) {
  if (engine::Text* label = PlayerBetText.Get(); label != nullptr) {
    label->SetText(fmt::format("Bet {}", bet));
  }
}

void PlayerAmount::FollowPlayer() {
  table::PlayerManager* manager = table::PlayerManager::Reference();
  table::CardPlayer* player = manager != nullptr ? manager->OurPlayer.Get() : nullptr;
  if (player == nullptr || player->ScoreCtrl == nullptr) {
    return;
  }
  const table::ScoreController& book = *player->ScoreCtrl;
  if (const int balance = book.GetBalence(); shownBalance_ != balance) {
    shownBalance_ = balance;
    SetPlayerBalence(balance);
  }
  if (const int bet = book.TotalBet(); shownBet_ != bet) {
    shownBet_ = bet;
    SetPlayerBet(bet);
  }
}

}  // namespace scenes

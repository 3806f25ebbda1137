/*
 * Keeps two labels in step with the local player's money book. A coroutine started with the
 * component waits until that book exists, then subscribes to it; from then on each change notice
 * leads to a fresh read of both figures, and only a figure that differs from the one last shown is
 * written. The subscription is undone when the component is destroyed.
 */
#include "scenes/PlayerAmount.h"

#include "core/GameData.h"
#include "engine/Text.h"
#include "table/CardPlayer.h"
#include "table/PlayerManager.h"
#include "table/ScoreController.h"

#include <fmt/format.h>

namespace scenes {

namespace {

// Looked up afresh at each call, since the manager, the player and the book can each still be
// absent; null means not seated yet.
table::ScoreController* LocalBook() {
  table::PlayerManager* manager = table::PlayerManager::Reference();
  table::CardPlayer* player = manager != nullptr ? manager->OurPlayer.Get() : nullptr;
  return player != nullptr ? player->ScoreCtrl : nullptr;
}

}  // namespace

void PlayerAmount::Start() { StartCoroutine(ListenWhenSeated()); }

engine::Routine PlayerAmount::ListenWhenSeated() {
  const engine::Until seated{[] { return LocalBook() != nullptr; }};
  co_await seated;
  // At a shared table the player's own information panel shows these figures.
  if (core::GameData::CurrentGameType == core::GameType::Multiplayer) {
    GetGameObject().SetActive(false);
    co_return;
  }
  table::ScoreController* book = LocalBook();
  book_ = *book;
  // The listener holds a bare pointer to this component, so the id is kept for OnDestroy to remove
  // it.
  listener_ = book->AddChangeListener([this] { FollowPlayer(); });
  // Shows the figures as they stand now, without waiting for the first change.
  FollowPlayer();
}

void PlayerAmount::OnDestroy() {
  // The handle is empty if no player was ever seated or the table is shared; then there is no
  // listener to remove.
  if (table::ScoreController* book = book_.Get(); book != nullptr) {
    book->RemoveChangeListener(listener_);
  }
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
  const table::ScoreController* listened = book_.Get();
  if (listened == nullptr) {
    return;
  }
  const table::ScoreController& book = *listened;
  // An empty optional differs from every int, so the first look writes the label even for a
  // balance of 0.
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

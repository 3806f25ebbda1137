/*
 * Builds the hint from the live table each time it is asked. ShowHint takes its text from
 * HintText, which gets a snapshot of the hand from HandAtTurn and lets the strategy table choose a
 * play for it. Nothing is kept between presses, and a missing hand travels up as an empty optional
 * until ShowHint replaces it with a fixed sentence.
 */
#include "table/StrategyHint.h"

#include "engine/Button.h"
#include "engine/MissingPiece.h"
#include "presentation/GameAlert.h"
#include "table/BlackJackButton.h"
#include "table/Card.h"
#include "table/CardPlayer.h"
#include "table/CardSpawner.h"
#include "table/PlayerManager.h"
#include "table/PlayercardHolder.h"
#include "table/StrategyTable.h"
#include "table/UIController.h"

#include <fmt/format.h>

namespace table {
namespace {

bool Pressable(const engine::Weak<BlackJackButton>& handle) {
  const BlackJackButton* button = handle.Get();
  return button != nullptr && button->button != nullptr && button->button->CanBePressed();
}

std::string DealerCardName(int value) { return value == 11 ? "an ace" : fmt::format("{}", value); }

}  // namespace

void StrategyHint::ShowHint() {
  PlayerManager* manager = engine::Present(PlayerManager::Reference(), "PlayerManager");
  if (manager == nullptr) {
    return;
  }
  if (presentation::GameAlert* alert = manager->ALert.Get()) {
    alert->ShowAlert(HintText().value_or("Hints are given when it is your turn to play."));
  }
}

std::optional<std::string> StrategyHint::HintText() const {
  const std::optional<HandInView> hand = HandAtTurn();
  if (!hand) {
    return std::nullopt;
  }
  const Play best = StrategyTable::Computed().Best(*hand);
  // With a HandCardValue of 17, an AceCount of 1 and a dealer's 11, the brackets read "soft 17
  // against an ace".
  return fmt::format("Hint: {} ({}{} against {})", PlayName(best), hand->soft ? "soft " : "",
                     hand->handValue, DealerCardName(hand->dealerUp));
}

std::optional<HandInView> StrategyHint::HandAtTurn() const {
  PlayerManager* manager = engine::Present(PlayerManager::Reference(), "PlayerManager");
  CardSpawner* spawner = engine::Present(CardSpawner::Reference(), "CardSpawner");
  UIController* controls = manager != nullptr ? manager->UiCtrl.Get() : nullptr;
  const CardPlayer* player = manager != nullptr ? manager->OurPlayer.Get() : nullptr;
  const CardPlayer* dealer = spawner != nullptr ? spawner->CardDealer.Get() : nullptr;
  // A pressable hit button is what marks the player's turn. The empty check must also come before
  // front() is called on the dealer's hands.
  if (controls == nullptr || player == nullptr || dealer == nullptr ||
      !Pressable(controls->HitButton) || dealer->PlayerHands.empty()) {
    return std::nullopt;
  }
  const PlayercardHolder* hand = player->CurrentHand();
  const PlayercardHolder& dealerHand = *dealer->PlayerHands.front();
  if (hand == nullptr || dealerHand.CardsGot.empty() ||
      dealerHand.CardsGot.front().Get() == nullptr) {
    return std::nullopt;
  }
  HandInView view;
  // Cards that are gone are skipped, so cardValues can be shorter than the hand; Best then offers
  // a double or split only if exactly two values remain.
  for (const engine::Weak<Card>& card : hand->CardsGot) {
    if (const Card* live = card.Get()) {
      view.cardValues.push_back(live->CardValue);
    }
  }
  view.handValue = hand->HandCardValue;
  view.soft = hand->AceCount > 0;
  view.dealerUp = dealerHand.CardsGot.front()->CardValue;
  view.canDouble = Pressable(controls->Button2X);
  view.canSplit = Pressable(controls->SplitButton);
  return view;
}

}  // namespace table

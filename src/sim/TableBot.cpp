/*
 * Plays the table by reading its objects and pressing its buttons. PlayRound bets and deals
 * through BetAndDeal, then alternates between advancing the engine and ActIfOffered until the
 * table schedules its reset, and works out the result from the hands and the balance.
 * OfferedControls decides what can be pressed at a given moment, and Describe gathers what the
 * policy may know. The bot keeps no state of a round between calls, so the single steps also suit
 * a table whose clock someone else drives.
 */
#include "sim/TableBot.h"

#include "core/GameData.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "table/BlackJackButton.h"
#include "table/Card.h"
#include "table/CardPlayer.h"
#include "table/CardSpawner.h"
#include "table/ChipButton.h"
#include "table/ChipsButtonsController.h"
#include "table/PlayerManager.h"
#include "table/PlayercardHolder.h"
#include "table/Popup.h"
#include "table/ScoreController.h"
#include "table/UIController.h"

#include <algorithm>

namespace sim {
namespace {

using core::PlayerStatus;

constexpr double kPatience = 60.0;  // seconds of game time without anything to do
// Bounds the loop in PlayRound, so a table that keeps offering controls without ever settling
// cannot hold it forever.
constexpr int kMostDecisionsPerRound = 64;

// A missing control, a missing button and one that cannot be pressed all give null, which callers
// read as "not offered".
engine::Button* PressableButton(const engine::Weak<table::BlackJackButton>& handle) {
  const table::BlackJackButton* control = handle.Get();
  if (control == nullptr || control->button == nullptr) {
    return nullptr;
  }
  return control->button->CanBePressed() ? control->button : nullptr;
}

// Two statuses cover two outcomes each, told apart by the cards: RewardGot with two cards is a
// "BlackJack", with more "FiveDragons"; Wasted at 23 is "Busted", at 18 "Failed".
std::string OutcomeOf(const table::PlayercardHolder& hand) {
  switch (hand.HandStatus) {
    case PlayerStatus::RewardGot:
      return hand.CardsGot.size() == 2 ? "BlackJack" : "FiveDragons";
    case PlayerStatus::Wasted:
      return hand.HandCardValue > 21 ? "Busted" : "Failed";
    default:
      return std::string(core::EnumName(hand.HandStatus));
  }
}

}  // namespace

TableBot::TableBot(engine::Engine& engine, Policy& policy, engine::Random& random)
    : engine_(engine), policy_(policy), random_(random) {}

// Dereferences without a check, as do Controls and Player, so the table scene must be loaded and
// wired before any of them is used.
table::PlayerManager& TableBot::Manager() const {
  return *engine_.SceneReference<table::PlayerManager>();
}

table::UIController& TableBot::Controls() const { return *Manager().UiCtrl.Get(); }

table::CardPlayer& TableBot::Player() const { return *Manager().OurPlayer.Get(); }

int TableBot::Balance() const { return Player().ScoreCtrl->GetBalence(); }

// Can be polled before the scene is ready: it tests the manager and its references before it calls
// Controls. A missing blocker counts as not blocking, while missing chips count as closed.
bool TableBot::BettingOpen() const {
  const table::PlayerManager* manager = engine_.SceneReference<table::PlayerManager>();
  if (manager == nullptr || !manager->OurPlayer || !manager->UiCtrl) {
    return false;
  }
  const engine::GameObject* blocker = Controls().blockCoinImg.Get();
  const table::ChipsButtonsController* chips = manager->ChipsButtonCtrl.Get();
  return (blocker == nullptr || !blocker->ActiveInHierarchy()) && chips != nullptr &&
         chips->ChipsIsOpen;
}

bool TableBot::WaitForBetting() {
  return engine_.AdvanceUntil([this] { return BettingOpen(); }, kPatience);
}

// Measures the grant as the change in balance, so it reports what was credited by the time
// GetChips returns.
int TableBot::TakeFreeCoins() {
  const int before = Balance();
  Manager().GetChips(1);
  return Balance() - before;
}

// Presses chip buttons, largest first, until the bet is the amount; only buttons that are
// enabled can be pressed.
bool TableBot::PlaceBet(int amount) {
  std::vector<table::ChipButton*> buttons;
  for (const auto& handle : Manager().ChipsButtonCtrl->ChipButtons) {
    if (table::ChipButton* button = handle.Get(); button != nullptr) {
      buttons.push_back(button);
    }
  }
  // The chip type's numeric value is its worth in coins, so this puts the largest chip first.
  std::sort(buttons.begin(), buttons.end(), [](const auto* a, const auto* b) {
    return static_cast<int>(a->MyChipType) > static_cast<int>(b->MyChipType);
  });
  for (table::ChipButton* chip : buttons) {
    const int value = static_cast<int>(chip->MyChipType);
    // Never goes past the amount. For 270 with chips of 100, 50 and 10 it presses 100 twice, 50
    // once and 10 twice.
    while (Player().PlayerBetAmount + value <= amount && chip->button->CanBePressed()) {
      const int betBefore = Player().PlayerBetAmount;
      chip->button->Press();
      // Without this check, a press that changes nothing would repeat forever; leaving the loop
      // moves on to the next smaller chip.
      if (Player().PlayerBetAmount == betBefore) {
        break;  // refused: the balance or the table limit
      }
    }
  }
  // Any bet above zero counts as placed, even one short of the amount: 275 with a smallest chip of
  // 10 ends at 270.
  return Player().PlayerBetAmount > 0;
}

std::vector<TableBot::Control> TableBot::OfferedControls() const {
  std::vector<Control> offered;
  table::UIController& ui = Controls();
  // While the insurance popup is shown, only its answers are offered. The early return holds even
  // if neither can be pressed yet, so no table button is pressed behind the popup.
  if (table::Popup* popup = ui.InsurencePopup.Get();
      popup != nullptr && popup->GetGameObject().ActiveInHierarchy()) {
    for (const auto& [action, name] : {std::pair{Action::InsuranceYes, "YesButton"},
                                       std::pair{Action::InsuranceNo, "NoButton"}}) {
      const engine::GameObject* child = popup->GetGameObject().FindChild(name);
      engine::Button* button = child != nullptr ? child->GetComponent<engine::Button>() : nullptr;
      if (button != nullptr && button->CanBePressed()) {
        offered.push_back({action, button});
      }
    }
    return offered;
  }
  const std::pair<Action, const engine::Weak<table::BlackJackButton>*> actions[] = {
      {Action::Hit, &ui.HitButton},
      {Action::Stand, &ui.StandButton},
      {Action::Double, &ui.Button2X},
      {Action::Split, &ui.SplitButton},
  };
  for (const auto& [action, handle] : actions) {
    if (engine::Button* button = PressableButton(*handle); button != nullptr) {
      offered.push_back({action, button});
    }
  }
  return offered;
}

// Parts that are not there yet, such as the current hand or the dealer's first card, leave the
// Situation's defaults in place.
Situation TableBot::Describe() const {
  Situation situation;
  const table::CardPlayer& player = Player();
  situation.handCount = static_cast<int>(player.PlayerHands.size());
  if (const table::PlayercardHolder* hand = player.CurrentHand(); hand != nullptr) {
    for (const auto& card : hand->CardsGot) {
      if (const table::Card* live = card.Get(); live != nullptr) {
        situation.cardValues.push_back(live->CardValue);
      }
    }
    situation.handValue = hand->HandCardValue;
    situation.softAces = hand->AceCount;
  }
  const table::CardSpawner* spawner = engine_.SceneReference<table::CardSpawner>();
  const table::CardPlayer* dealer = spawner != nullptr ? spawner->CardDealer.Get() : nullptr;
  // The dealer is expected to have at least one hand, even before a card is dealt; front() relies
  // on it.
  if (dealer != nullptr && !dealer->PlayerHands.front()->CardsGot.empty()) {
    if (const table::Card* up = dealer->PlayerHands.front()->CardsGot.front().Get(); up) {
      situation.dealerUpValue = up->CardValue;
    }
  }
  return situation;
}

bool TableBot::BetAndDeal() {
  const int balance = Balance();
  const auto& limits = core::GameData::SelectedLevelData;
  // The policy's amount is a wish: PlaceBet may reach less, and the deal then goes ahead with what
  // was placed.
  const int amount =
      policy_.ChooseBet(balance, limits.MinimumBetAmount, limits.MaximumBetAmount, random_);
  if (!PlaceBet(amount)) {
    engine::Log().warn("no chip could be placed for a bet of {} with {} coins", amount, balance);
    return false;
  }
  engine::Button* deal = PressableButton(Controls().DealButton);
  if (deal == nullptr || !deal->Press()) {
    engine::Log().warn("Deal is not offered after a bet of {}", Player().PlayerBetAmount);
    return false;
  }
  return true;
}

bool TableBot::ActIfOffered() {
  const std::vector<Control> offered = OfferedControls();
  if (offered.empty()) {
    return false;
  }
  std::vector<Action> choices;
  choices.reserve(offered.size());
  for (const Control& control : offered) {
    choices.push_back(control.action);
  }
  const Action chosen = policy_.ChooseAction(Describe(), choices, random_);
  // The policy should answer with one of the choices; for any other answer the first offered
  // control is pressed, so the round still moves on.
  auto pressed = std::find_if(offered.begin(), offered.end(),
                              [&](const Control& control) { return control.action == chosen; });
  (pressed != offered.end() ? pressed->button : offered.front().button)->Press();
  return true;
}

std::optional<RoundSummary> TableBot::PlayRound() {
  // Read before any chip is pressed, because the paid amount is worked out from the balance before
  // the bet.
  const int before = Balance();
  if (!BetAndDeal()) {
    return std::nullopt;
  }
  // A settled round waits 3 s for its reset: that pending reset is what marks the settlement,
  // with or without a history being written.
  const table::CardSpawner* spawner = engine_.SceneReference<table::CardSpawner>();
  auto settled = [&] {
    return spawner != nullptr && spawner->IsInvoking(&table::CardSpawner::ResetAll);
  };
  for (int decision = 0; decision < kMostDecisionsPerRound; ++decision) {
    if (!engine_.AdvanceUntil([&] { return settled() || !OfferedControls().empty(); }, kPatience)) {
      engine::Log().warn("the round is neither settled nor offering a control");
      return std::nullopt;
    }
    // The wait above ends for either reason, so settlement is tested before pressing. The hands
    // and bets are read while the reset is still pending.
    if (settled()) {
      RoundSummary summary;
      const table::CardPlayer& player = Player();
      for (std::size_t i = 0; i < player.PlayerHands.size(); ++i) {
        summary.staked += player.ScoreCtrl->GetBetAmount(static_cast<int>(i));
        summary.outcomes.push_back(OutcomeOf(*player.PlayerHands[i]));
      }
      summary.hands = static_cast<int>(player.PlayerHands.size());
      // The net change plus the stake gives what came back. From 1000 coins with 100 staked,
      // ending at 1100 means 200 paid, ending at 1000 means 100, and ending at 900 means 0.
      summary.paid = static_cast<long long>(Balance()) - before + summary.staked;
      return summary;
    }
    ActIfOffered();
  }
  engine::Log().warn("the round went on past {} decisions", kMostDecisionsPerRound);
  return std::nullopt;
}

}  // namespace sim

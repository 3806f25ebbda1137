/*
 * Passes button presses on to PlayerManager and switches the controls on and off around those
 * calls. Buttons and popups are looked up through their weak handles at each use, so a missing one
 * is skipped while the rest of the method still runs. A button's object status and its active
 * state are set separately: Deal and Rebet turn off both for the betting buttons, and ResetState
 * later gives the active state back to the whole row. Leaving the table depends on StakeInPlay,
 * which decides between a warning and loading the level scene.
 */
#include "table/UIController.h"

#include "core/GameData.h"
#include "core/PreferenceKeys.h"
#include "core/SceneNames.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/MissingPiece.h"
#include "engine/Text.h"
#include "presentation/BasicPopup.h"
#include "table/BlackJackButton.h"
#include "table/CardPlayer.h"
#include "table/PlayerManager.h"
#include "table/PlayercardHolder.h"
#include "table/Popup.h"
#include "table/ScoreController.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <utility>

namespace table {
namespace {

// Takes a pointer to a member function so that each press shares one lookup; without a manager the
// press has no effect on the round.
void CallManager(void (PlayerManager::*operation)()) {
  if (PlayerManager* manager = engine::Present(PlayerManager::Reference(), "PlayerManager")) {
    (manager->*operation)();
  }
}

void SetShown(const engine::Weak<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* target = object.Get()) {
    target->SetActive(shown);
  }
}

}  // namespace

void UIController::SetQuitAction(std::function<void()> action) { quitAction_ = std::move(action); }

// --- Table start and the back key ----------------------------------------------------

void UIController::Start() {
  // A new table starts without insurance, even if the last one was left mid-round.
  isInsuranceTaken = false;
  // Restores only the active state of the seven action buttons; which of them are shown is not
  // changed here.
  ResetState();
  if (BlackJackButton* stood = PlayerStoodButton.Get()) {
    stood->ButtonActiveStateIs(true);
    stood->SetObjectStatusTo(false);
  }
  Invoke(&UIController::OpenLowAmountPopupIfBalanceLow, kLowBalanceCheckDelay);
}

void UIController::OnBackKey() {
  presentation::BasicPopup* quit = QuitPopup.Get();
  // The open check keeps a repeated back key from opening the same popup again.
  if (quit != nullptr && !quit->IsOpen()) {
    quit->SetObjectStatusTo(true);
  }
}

// --- Action buttons ------------------------------------------------------------------

void UIController::Deal() {
  CountPlay();
  // The row is hidden after this call, so an action button that the call itself shows is hidden
  // again. Hiding alone would not last, since AllButtonsObjectStatusIs(true) brings back the row;
  // that is why the betting buttons are disabled as well.
  CallManager(&PlayerManager::PressDeal);
  AllButtonsObjectStatusIs(false);
  DisableBettingButtons();
  ShowBlockCoinImage();
}

void UIController::Double() { CallManager(&PlayerManager::OnPlayerDouble); }

void UIController::Hit() { CallManager(&PlayerManager::CreateCardByHit); }

void UIController::Split() {
  CallManager(&PlayerManager::SplitCards);
  // Hidden whether or not the manager carried out the split, as the call reports nothing back.
  if (BlackJackButton* split = SplitButton.Get()) {
    split->SetObjectStatusTo(false);
  }
}

void UIController::Stand() { CallManager(&PlayerManager::OnPlayerStand); }

void UIController::OnClearPress() {
  AllButtonsObjectStatusIs(false);
  if (PlayerManager* manager = engine::Present(PlayerManager::Reference(), "PlayerManager")) {
    if (CardPlayer* player = manager->OurPlayer.Get()) {
      player->TakeBackChips();
    }
  }
}

void UIController::Rebet() {
  CountPlay();
  // Unlike in Deal, the betting buttons go off before the manager is called, and the other four
  // action buttons are left as they are.
  DisableBettingButtons();
  CallManager(&PlayerManager::Rebet);
  ShowBlockCoinImage();
}

// --- Insurance -----------------------------------------------------------------------

void UIController::TriggerInsurence(bool BjStatus) {
  if (Popup* popup = InsurencePopup.Get()) {
    // The popup carries the dealer's result until the player answers, so the flag is written
    // before the popup is shown.
    popup->IsItTrue = BjStatus;
    popup->SetObjectStatusTo(true);
  }
}

void UIController::PlayerAcceptInsurence() {
  // Set before the answer is passed on, so the manager's handler already finds it true. A
  // rejection leaves the flag untouched.
  isInsuranceTaken = true;
  AnswerInsurance(&PlayerManager::PlayerTookInsurence);
}

void UIController::PlayerRejecttInsurence() {
  AnswerInsurance(&PlayerManager::PlayerRejectInsurence);
}

void UIController::AnswerInsurance(void (PlayerManager::*answer)(bool)) {
  Popup* popup = InsurencePopup.Get();
  // Copied before the manager is called and cleared only afterwards, so the answer does not depend
  // on what happens to the popup meanwhile. With no popup the answer goes out as if the dealer had
  // no blackjack.
  const bool dealerHasBlackJack = popup != nullptr && popup->IsItTrue;
  if (PlayerManager* manager = engine::Present(PlayerManager::Reference(), "PlayerManager")) {
    (manager->*answer)(dealerHasBlackJack);
  }
  if (popup != nullptr) {
    popup->IsItTrue = false;
  }
}

// --- Popups and leaving the table ----------------------------------------------------

void UIController::AdClose() {
  SetShown(adPopUp, false);
  OpenLowAmountPopupIfBalanceLow();
}

void UIController::OpenLowAmountPopupIfBalanceLow() {
  // Before the player is seated (a shared table) the run's balance stands in for the seat's.
  const PlayerManager* manager = engine::Present(PlayerManager::Reference(), "PlayerManager");
  const CardPlayer* player = manager != nullptr ? manager->OurPlayer.Get() : nullptr;
  const int balance = player != nullptr ? player->COINBalence : core::GameData::PlayerBalence;
  presentation::BasicPopup* popup = LowAmountPopup.Get();
  // A balance equal to the minimum bet is still enough: with a minimum of 100, 99 opens the popup
  // and 100 does not.
  if (popup != nullptr && balance < core::GameData::SelectedLevelData.MinimumBetAmount) {
    popup->SetObjectStatusTo(true);
  }
}

void UIController::BackToHome() { GetEngine().LoadScene(core::SceneNames::kStartScene); }

void UIController::BackToLevel() { GetEngine().LoadScene(core::SceneNames::kLevelScene); }

namespace {

bool RoundInPlay() {
  switch (core::GameData::CurrentGameStatus) {
    case core::GameStatus::None:
    case core::GameStatus::GameInitiated:
    case core::GameStatus::BettingStarted:
      return false;
    // Every status not named above counts as a round in play, including one added to the enum
    // later. A new status from before the deal must be listed above, or LeaveTable will not return
    // the chips.
    default:
      return true;
  }
}

// A hand still waiting for its result: open, or a 21 of three or four cards.
bool Unsettled(const PlayercardHolder& hand) {
  return hand.HandStatus == core::PlayerStatus::None ||
         hand.HandStatus == core::PlayerStatus::TwentyOne;
}

CardPlayer* LocalPlayer() {
  PlayerManager* manager = engine::Present(PlayerManager::Reference(), "PlayerManager");
  return manager != nullptr ? manager->OurPlayer.Get() : nullptr;
}

}  // namespace

int UIController::StakeInPlay() const {
  const CardPlayer* player = LocalPlayer();
  if (!RoundInPlay() || player == nullptr || player->ScoreCtrl == nullptr) {
    return 0;
  }
  // Summed in a wider type because several int bets together can pass the int limit; the result is
  // capped at that limit on return.
  long long stake = 0;
  for (std::size_t index = 0; index < player->PlayerHands.size(); ++index) {
    const PlayercardHolder* hand = player->PlayerHands[index];
    // A hand's position is also the index of its bet. With two hands of 50 each, one settled and
    // one open, only the open one counts and the stake is 50.
    if (hand != nullptr && Unsettled(*hand)) {
      stake += player->ScoreCtrl->GetBetAmount(static_cast<int>(index));
    }
  }
  return static_cast<int>(std::min<long long>(stake, std::numeric_limits<int>::max()));
}

void UIController::LeaveTable() {
  // If there is a stake but no popup to ask with, control falls through and the player leaves at
  // once. The chips are not returned then, because a stake above zero means a round is in play.
  if (const int stake = StakeInPlay(); stake > 0) {
    if (presentation::BasicPopup* popup = LeavePopup.Get()) {
      if (engine::Text* warning = LeaveWarning.Get()) {
        warning->SetText(fmt::format("The {} coins you have on the table will be lost.", stake));
      }
      // The warning text is set first, so the popup opens with the current stake.
      popup->SetObjectStatusTo(true);
      return;
    }
  }
  CardPlayer* player = LocalPlayer();
  if (!RoundInPlay() && player != nullptr && player->ScoreCtrl != nullptr &&
      player->ScoreCtrl->GetBetAmount(0) > 0) {
    player->TakeBackChips();  // not dealt yet: the chips are still the player's
  }
  BackToLevel();
}

void UIController::LoadPrivateRoom() { GetEngine().LoadScene("LoadPrivateRoom"); }

void UIController::QuitGame() {
  // The outer dereference reaches this engine's own action; the test then asks whether one is
  // installed, since calling an empty std::function throws.
  if (*quitAction_) {
    (*quitAction_)();
  } else {
    engine::Log().info("quit requested, but the program installed no way to end itself");
  }
}

// --- For the table's controllers -----------------------------------------------------

void UIController::SetUpforPlayersMove() {
  for (const engine::Weak<BlackJackButton>& handle : {HitButton, StandButton}) {
    if (BlackJackButton* button = handle.Get()) {
      button->ObjectActiveStateIs(true);
    }
  }
}

void UIController::AllButtonsObjectStatusIs(bool status) {
  for (BlackJackButton* button : ActionButtons()) {
    if (button != nullptr) {
      button->SetObjectStatusTo(status);
    }
  }
}

void UIController::InteractionStatusTo(bool status) {
  for (BlackJackButton* button : ActionButtons()) {
    if (button != nullptr) {
      button->ObjectActiveStateIs(status);
    }
  }
}

void UIController::ResetState() {
  for (BlackJackButton* button : ActionButtons()) {
    if (button != nullptr) {
      button->ButtonActiveStateIs(true);
    }
  }
}

std::array<BlackJackButton*, UIController::kActionButtonCount> UIController::ActionButtons() const {
  // The array length is fixed by kActionButtonCount, so a new action button needs both an entry
  // here and a higher count.
  return {DealButton.Get(),  Button2X.Get(),    HitButton.Get(),  SplitButton.Get(),
          StandButton.Get(), ClearButton.Get(), RebetButton.Get()};
}

void UIController::DisableBettingButtons() {
  for (const engine::Weak<BlackJackButton>& handle : {DealButton, ClearButton, RebetButton}) {
    if (BlackJackButton* button = handle.Get()) {
      button->SetObjectStatusTo(false);
      button->ButtonActiveStateIs(false);
    }
  }
}

void UIController::ShowBlockCoinImage() { SetShown(blockCoinImg, true); }

void UIController::CountPlay() {
  engine::PreferenceStore& preferences = GetEngine().Preferences();
  const int played = preferences.GetInt(core::PreferenceKeys::kPlayCount);
  // Stops at the largest int, because adding one more would overflow.
  preferences.SetInt(core::PreferenceKeys::kPlayCount,
                     played < std::numeric_limits<int>::max() ? played + 1 : played);
}

}  // namespace table

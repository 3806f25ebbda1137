#include "table/PlayerManager.h"

#include "core/GameData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/StoreBatch.h"
#include "presentation/BasicPopup.h"
#include "presentation/GameAlert.h"
#include "table/ArrowIndicator.h"
#include "table/BlackJackButton.h"
#include "table/Card.h"
#include "table/CardPlayer.h"
#include "table/CardSpawner.h"
#include "table/ChipsButtonsController.h"
#include "table/HandHistory.h"
#include "table/PlayercardHolder.h"
#include "table/Popup.h"
#include "table/ScoreController.h"
#include "table/SeatManager.h"
#include "table/UIController.h"

#include <cstdint>

namespace table {

using core::GameData;
using core::GameType;
using core::PlayerStatus;

namespace {

bool SinglePlayer() { return GameData::CurrentGameType == GameType::SinglePlayer; }

void ShowButton(const engine::Weak<BlackJackButton>& button, bool shown) {
  if (BlackJackButton* target = button.Get(); target != nullptr) {
    target->SetObjectStatusTo(shown);
  }
}

void EnableButton(const engine::Weak<BlackJackButton>& button, bool enabled) {
  if (BlackJackButton* target = button.Get(); target != nullptr) {
    target->ButtonActiveStateIs(enabled);
  }
}

}  // namespace

PlayerManager* PlayerManager::Reference() {
  return engine::Engine::Current().SceneReference<PlayerManager>();
}

CardPlayer* PlayerManager::Player() const { return OurPlayer.Get(); }

void PlayerManager::ShowAlert(const std::string& text) {
  if (presentation::GameAlert* alert = ALert.Get(); alert != nullptr) {
    alert->ShowAlert(text);
  }
}

void PlayerManager::NoteAction(const char* action) {
  CardPlayer* player = Player();
  HandHistory* history = HandHistory::Reference();
  if (player != nullptr && history != nullptr) {
    history->NoteAction(player->SeatID, player->PlayerCurrentHandIndex, action);
    history->SaveOpenRound();  // the cards dealt so far go on the record
  }
}

void PlayerManager::RefreshChipButtons() {
  if (CardPlayer* player = Player(); player != nullptr) {
    player->UpdateChipButtons();
  }
}

void PlayerManager::MoveArrowOverSecondHand() {
  CardPlayer* player = Player();
  ArrowIndicator* arrow = Arrow.Get();
  if (player != nullptr && arrow != nullptr && player->PlayerHands.size() > 1) {
    arrow->SetPosition(player->PlayerHands[1]->GetPosition());
  }
}

// --- Set-up --------------------------------------------------------------------------

// Only the single-player scene has an arrow object, so finding one is what makes it ours.
void PlayerManager::Awake() {
  if (engine::GameObject* arrow = GetEngine().Find(ArrowIndicator::kObjectName); arrow != nullptr) {
    Arrow = arrow->GetComponent<ArrowIndicator>();
  }
}

void PlayerManager::Start() { StartCoroutine(TableStartRoutine()); }

engine::Routine PlayerManager::TableStartRoutine() {
  const std::string scene = GetEngine().ActiveSceneName();
  ChipsButtonsController* chips = ChipsButtonCtrl.Get();
  if (scene == "BlackJackMultiplayer") {
    if (SeatManager* seats = SeatMGR.Get(); seats != nullptr) {
      seats->SetSeatsActiveStatusTo(false);
    }
    if (chips != nullptr) {
      chips->ChangeAllChipButtonStatusTo(false);
    }
    ChangePlayerInputState(false, -1);
    GameData::CurrentGameType = GameType::Multiplayer;
  } else if (scene == "BlackJackSinglePlayer") {
    ChangePlayerInputState(false, -1);
    GameData::CurrentGameType = GameType::SinglePlayer;
    CardSpawner* spawner = CardSpawner::Reference();
    CardPlayer* player = spawner != nullptr ? CreatePlayer(spawner->GetSeatPosition(2)) : nullptr;
    if (player != nullptr) {
      player->SetUserInfo(GameData::ImgUrl.value_or(""), GameData::PlayerName.value_or(""),
                          GameData::PlayerBalence, GameData::NumberofGamesPlayed, false, 2,
                          GameData::PlayerWonCount);
      spawner->AllPlayers[2] = *player;
      if (chips != nullptr) {
        chips->ChangeAllChipButtonStatusTo(true);
      }
      player->SeatID = 2;
    }
  }
  Doublers = false;
  co_await engine::WaitForSeconds{1.0};
  engine::PreferenceStore& preferences = GetEngine().Preferences();
  if (!preferences.HasKey("UserPlayed")) {
    ShowAlert("You have got 100000  as welcome bonus");
    preferences.SetInt("UserPlayed", 1);
    if (engine::GameObject* popup = welcomeBonusPopup.Get(); popup != nullptr) {
      popup->SetActive(true);
    }
  }
}

CardPlayer* PlayerManager::CreatePlayer(engine::Vector3 PlayerPose) {
  CardSpawner* spawner = CardSpawner::Reference();
  if (spawner == nullptr) {
    return nullptr;
  }
  CardPlayer* player = spawner->CreatePlayer(PlayerPose);
  if (player != nullptr) {
    SetUpOurPlayer(*player);
  }
  return player;
}

void PlayerManager::SetUpOurPlayer(CardPlayer& player) {
  player.MainPlayer = true;
  OurPlayer = player;
}

void PlayerManager::OnPlayerTrytoSit(int SeatID) {
  CardPlayer* player = Player();
  if (player == nullptr) {
    engine::Log().warn("seat {} tapped before the local player is at the table", SeatID);
    return;
  }
  if (player->ScoreCtrl->GetBalence() <= GameData::SelectedLevelData.MinimumBetAmount) {
    ShowAlert("Insufficient  Balence");
  }
}

// --- Bets ----------------------------------------------------------------------------

void PlayerManager::GetClickedChipType(core::ChipType MyChipType, bool Animate) {
  CardPlayer* player = Player();
  SeatManager* seats = SeatMGR.Get();
  if (player == nullptr || seats == nullptr) {
    return;
  }
  // Chips are for betting only: a press while a round is under way would bring Deal back
  // and deal a second opening hand into the round. The row is open from the restart of
  // betting until Deal or Rebet.
  if (const ChipsButtonsController* chips = ChipsButtonCtrl.Get();
      chips != nullptr && !chips->ChipsIsOpen) {
    return;
  }
  const std::int64_t wouldBe =
      static_cast<std::int64_t>(player->PlayerBetAmount) + static_cast<int>(MyChipType);
  if (wouldBe > GameData::SelectedLevelData.MaximumBetAmount) {
    ShowAlert("Bet limit reached!");
    return;
  }
  player->CreatePlayersChips(MyChipType, seats->GetChipposition(player->SeatID), 0, Animate);
  if (UIController* ui = UiCtrl.Get(); ui != nullptr) {
    EnableButton(ui->DealButton, true);
    ShowButton(ui->DealButton, true);
    ShowButton(ui->RebetButton, false);
    if (SinglePlayer()) {
      EnableButton(ui->ClearButton, true);
      ShowButton(ui->ClearButton, true);
    }
  }
  PlayerActiveGameStatusIs(true);
}

void PlayerManager::PressDeal() {
  CardPlayer* player = Player();
  if (player == nullptr) {
    return;
  }
  if (player->PlayerBetAmount < GameData::SelectedLevelData.MinimumBetAmount) {
    ShowAlert("Your Bet amount is too low");
    player->TakeBackChips();
    return;
  }
  ChangePlayerInputState(false, -1);
  player->OldBetAmount = player->PlayerBetAmount;
  if (SinglePlayer()) {
    if (CardSpawner* spawner = CardSpawner::Reference(); spawner != nullptr) {
      spawner->StartAssembleCards();
    }
  }
  if (ChipsButtonsController* chips = ChipsButtonCtrl.Get(); chips != nullptr) {
    chips->ChangeAllChipButtonStatusTo(false);
  }
}

void PlayerManager::Rebet() {
  CardPlayer* player = Player();
  CardSpawner* spawner = CardSpawner::Reference();
  if (player == nullptr || spawner == nullptr || player->ScoreCtrl->GetBalence() < 100) {
    return;
  }
  ChangePlayerInputState(false, -1);
  if (ChipsButtonsController* chips = ChipsButtonCtrl.Get(); chips != nullptr) {
    chips->ChangeAllChipButtonStatusTo(false);
  }
  spawner->CreateChipsForOthers(0, player->OldBetAmount, player->SeatID, 0, true);
  if (SinglePlayer()) {
    spawner->StartAssembleCards();
  }
  PlayerActiveGameStatusIs(true);
}

// --- Play ----------------------------------------------------------------------------

void PlayerManager::EndSplitTurn() {
  if (CardPlayer* player = Player(); player != nullptr) {
    player->ResetHands();
  }
  RoundFinished();
}

void PlayerManager::CreateCardByHit() {
  CardPlayer* player = Player();
  UIController* ui = UiCtrl.Get();
  if (player == nullptr) {
    return;
  }
  if (ui != nullptr) {
    EnableButton(ui->SplitButton, false);
  }
  NoteAction("hit");
  player->CreateRandomCard(false);
  SetDoubleButtonStatus(player->SeatID, player->PlayerBetAmount);
  const bool twoHands = player->PlayerHands.size() == 2;
  if ((!twoHands || player->PlayerCurrentHandIndex == 0) && ui != nullptr) {
    ShowButton(ui->Button2X, false);
    ShowButton(ui->SplitButton, false);
  }
  if (twoHands && player->PlayerCurrentHandIndex == 1 && player->NextPlayerTurn == 1) {
    MoveArrowOverSecondHand();
    if (player->PlayerHands[1]->GotStatus != PlayerStatus::BlackJack && Hitters) {
      Doublers = false;
      player->ChangeHands(1, 0);
      Hitters = false;
    } else {
      EndSplitTurn();
      if (ui != nullptr) {
        ShowButton(ui->Button2X, false);
      }
      Hitters = false;
    }
  }
  player->NextPlayerTurn = 0;
}

void PlayerManager::OnPlayerStand() {
  CardPlayer* player = Player();
  if (player == nullptr) {
    return;
  }
  if (UIController* ui = UiCtrl.Get(); ui != nullptr) {
    EnableButton(ui->SplitButton, false);
  }
  NoteAction("stand");
  player->NextPlayerTurn = 1;
  if (SinglePlayer()) {
    if (player->PlayerHands.size() < 2) {
      RoundFinished();
    } else {
      if (player->PlayerHands[1]->GotStatus == PlayerStatus::BlackJack) {
        Standers = false;
      }
      if (player->PlayerCurrentHandIndex == 1 || !Standers) {
        EndSplitTurn();
      } else {
        player->PlayerCurrentHandIndex = 1;
        player->ChangeHands(1, 0);
        MoveArrowOverSecondHand();
      }
      MakeAllFalse();
    }
  } else {
    player->YourTurnIsOver();
    Standers = false;
  }
  Hitters = true;
  player->NextPlayerTurn = 0;
}

void PlayerManager::OnPlayerDouble() {
  CardPlayer* player = Player();
  CardSpawner* spawner = CardSpawner::Reference();
  if (player == nullptr || spawner == nullptr) {
    return;
  }
  if (UIController* ui = UiCtrl.Get(); ui != nullptr) {
    EnableButton(ui->SplitButton, false);
  }
  NoteAction("double");
  const int hand = player->PlayerCurrentHandIndex;
  spawner->CreateChipsForOthers(0, player->ScoreCtrl->GetBetAmount(hand), player->SeatID, hand,
                                true);
  RefreshChipButtons();
  Double();
  if (SinglePlayer() && player->PlayerHands.size() == 2 && player->PlayerCurrentHandIndex == 1) {
    if (Doublers) {
      player->ChangeHands(1, 0);
      MoveArrowOverSecondHand();
    } else {
      EndSplitTurn();
    }
  } else if (!SinglePlayer()) {
    player->CancelAlTimers();
  }
  Doublers = false;
  Hitters = true;
  player->NextPlayerTurn = 0;
}

Card* PlayerManager::Double() {
  CardPlayer* player = Player();
  if (player == nullptr) {
    return nullptr;
  }
  player->NextPlayerTurn = 1;  // the card finishes the hand, whatever it is
  Card* card = player->CreateRandomCard(false);
  if (player->PlayerHands.size() == 2 && player->PlayerCurrentHandIndex == 0) {
    player->PlayerCurrentHandIndex = 1;
  }
  return card;
}

void PlayerManager::SplitCards() {
  CardPlayer* player = Player();
  if (player == nullptr) {
    return;
  }
  if (UIController* ui = UiCtrl.Get(); ui != nullptr) {
    EnableButton(ui->SplitButton, false);
  }
  NoteAction("split");
  Doublers = true;
  Standers = true;
  Hitters = true;
  const engine::Vector3 at = player->GetPosition();
  const bool single = SinglePlayer();
  const engine::Vector3 first = single ? at - engine::Vector3{XSplitSpace, 0.0f, 0.0f} : at;
  const engine::Vector3 second = single ? at + engine::Vector3{XSplitSpace, 0.0f, 0.0f}
                                        : at + engine::Vector3{0.0f, YSplitSpace, 0.0f};
  player->CreateSecondHand(first, second, true);
  RefreshChipButtons();
}

// --- Offering the controls -----------------------------------------------------------

void PlayerManager::ChangePlayerInputState(bool status, int SeatID) {
  UIController* ui = UiCtrl.Get();
  CardPlayer* player = Player();
  if (ui == nullptr) {
    return;
  }
  if (!status) {
    ui->AllButtonsObjectStatusIs(false);
    return;
  }
  if (player == nullptr || SeatID != player->SeatID) {
    return;
  }
  ui->AllButtonsObjectStatusIs(true);
  SetSplitButtonStatus(SeatID, player->PlayerBetAmount);
  SetDoubleButtonStatus(SeatID, player->PlayerBetAmount);
}

void PlayerManager::SetSplitButtonStatus(int SeatId, int BetAmount) {
  CardPlayer* player = Player();
  UIController* ui = UiCtrl.Get();
  if (player == nullptr || ui == nullptr || SeatId != player->SeatID) {
    return;
  }
  const PlayercardHolder& hand = *player->PlayerHands.front();
  if (hand.CardsGot.size() != 2) {
    return;
  }
  const Card* first = hand.CardsGot[0].Get();
  const Card* second = hand.CardsGot[1].Get();
  const bool pair = first != nullptr && second != nullptr && first->CardValue == second->CardValue;
  if (pair && player->ScoreCtrl->GetBalence() >= BetAmount && player->PlayerHands.size() <= 1) {
    EnableButton(ui->SplitButton, true);
    ShowButton(ui->SplitButton, true);
  } else {
    ShowButton(ui->SplitButton, false);
  }
}

void PlayerManager::SetDoubleButtonStatus(int SeatId, int BetAmount) {
  CardPlayer* player = Player();
  UIController* ui = UiCtrl.Get();
  if (player == nullptr || ui == nullptr || SeatId != player->SeatID ||
      player->PlayerHands.front()->CardsGot.size() != 2) {
    return;
  }
  ShowButton(ui->Button2X, player->ScoreCtrl->GetBalence() >= BetAmount);
}

void PlayerManager::ChangePlayerInputInteraction(bool status, int SeatID) {
  CardPlayer* player = Player();
  UIController* ui = UiCtrl.Get();
  if (player != nullptr && ui != nullptr && SeatID == player->SeatID) {
    ui->InteractionStatusTo(status);
  }
}

void PlayerManager::PlayerActiveGameStatusIs(bool status) {
  if (SeatManager* seats = SeatMGR.Get(); seats != nullptr) {
    seats->SetInteractionStatusTo(!status);
  }
  if (UIController* ui = UiCtrl.Get(); ui != nullptr) {
    ShowButton(ui->PlayerStoodButton, !status);
  }
}

void PlayerManager::OnAssemblingStarted() {
  if (ChipsButtonsController* chips = ChipsButtonCtrl.Get(); chips != nullptr) {
    chips->ChangeAllChipButtonStatusTo(false);
  }
}

void PlayerManager::StartFirstPlayerTurn() {
  CardPlayer* player = Player();
  if (player == nullptr) {
    return;
  }
  if (player->NextPlayerTurn != 1) {
    player->ChangeInputState(true);
  } else if (player->PlayerHands.size() == 2) {
    player->PlayerCurrentHandIndex = 1;
  }
}

bool PlayerManager::ControlsOffered() const {
  const UIController* ui = UiCtrl.Get();
  const BlackJackButton* hit = ui != nullptr ? ui->HitButton.Get() : nullptr;
  return hit != nullptr && hit->GetGameObject().ActiveInHierarchy();
}

// --- Insurance -----------------------------------------------------------------------

std::optional<bool> PlayerManager::InsuranceQuestion() const {
  const UIController* ui = UiCtrl.Get();
  const Popup* popup = ui != nullptr ? ui->InsurencePopup.Get() : nullptr;
  if (popup == nullptr || !popup->GetGameObject().ActiveInHierarchy()) {
    return std::nullopt;
  }
  return popup->IsItTrue;
}

void PlayerManager::TriggerInsurence(bool BjStatus) {
  CardPlayer* player = Player();
  UIController* ui = UiCtrl.Get();
  const PlayercardHolder* hand = player != nullptr ? player->CurrentHand() : nullptr;
  if (hand != nullptr && hand->GotStatus == PlayerStatus::BlackJack) {
    // That blackjack already ended the turn during the deal: no question.
    if (ui != nullptr && ui->InsurencePopup) {
      ui->InsurencePopup->SetObjectStatusTo(false);
    }
    if (!SinglePlayer()) {
      PlayerRejectInsurence(BjStatus);
    }
    return;
  }
  if (ui != nullptr) {
    ui->TriggerInsurence(BjStatus);
  }
}

void PlayerManager::PlayerTookInsurence(bool BjStatus) {
  if (UIController* ui = UiCtrl.Get(); ui != nullptr && ui->InsurencePopup) {
    ui->InsurencePopup->SetObjectStatusTo(false);
  }
  NoteAction("insurance_yes");
  if (!SinglePlayer()) {
    InsurenceTaken();
    if (CardPlayer* player = Player(); player != nullptr) {
      player->PlayerTookInsurance();
    }
    return;
  }
  PlayerTookeInsurence();
  if (BjStatus) {
    RoundFinished();
  } else {
    ChangePlayerInputState(true, 2);
  }
}

void PlayerManager::PlayerTookeInsurence() {
  InsurenceTaken();
  if (CardPlayer* player = Player(); player != nullptr) {
    player->PlayerTookInsurance();
  }
}

void PlayerManager::InsurenceTaken() {
  CardPlayer* player = Player();
  CardSpawner* spawner = CardSpawner::Reference();
  if (player == nullptr || spawner == nullptr) {
    return;
  }
  player->PlayerTookedInsurence = true;
  const int betBefore = player->ScoreCtrl->GetBetAmount(0);
  spawner->CreateChipsForOtherPlayers(player->ScoreCtrl->GetBalence(),
                                      player->ScoreCtrl->GetHalfBet(), player->SeatID, 0, true);
  if (HandHistory* history = HandHistory::Reference(); history != nullptr) {
    history->NoteInsurance(player->SeatID, player->ScoreCtrl->GetBetAmount(0) - betBefore);
  }
}

void PlayerManager::PlayerRejectInsurence(bool BjStatus) {
  if (UIController* ui = UiCtrl.Get(); ui != nullptr && ui->InsurencePopup) {
    ui->InsurencePopup->SetObjectStatusTo(false);
  }
  NoteAction("insurance_no");
  if (!SinglePlayer()) {
    return;
  }
  if (BjStatus) {
    RoundFinished();
  } else {
    ChangePlayerInputState(true, 2);
  }
}

// --- Round end and restart -----------------------------------------------------------

void PlayerManager::RoundFinished() {
  ChangePlayerInputState(false, -1);
  if (SinglePlayer()) {
    if (CardSpawner* spawner = CardSpawner::Reference(); spawner != nullptr) {
      spawner->OnPlayersMoveFinished();
    }
    if (ArrowIndicator* arrow = Arrow.Get(); arrow != nullptr) {
      arrow->SetObjectStatusTo(false);
    }
  }
}

void PlayerManager::restartingGame() {
  if (UIController* ui = UiCtrl.Get(); ui != nullptr) {
    ui->ResetState();
  }
  Invoke(&PlayerManager::Restart, 1.0);
}

void PlayerManager::Restart() {
  CancelInvoke(&PlayerManager::Restart);
  if (ChipsButtonsController* chips = ChipsButtonCtrl.Get(); chips != nullptr) {
    chips->UpdateChipButtonsStatus(GameData::PlayerBalence);
    chips->ChangeAllChipButtonStatusTo(true);
  }
  CardPlayer* player = Player();
  UIController* ui = UiCtrl.Get();
  if (player != nullptr && ui != nullptr &&
      player->OldBetAmount < GetEngine().Preferences().GetInt("CoinsCount")) {
    ShowButton(ui->RebetButton, true);
  }
}

void PlayerManager::AmountIsLowInSinglePlayer() { Invoke(&PlayerManager::InvokeLowAmount, 1.0); }

void PlayerManager::InvokeLowAmount() {
  CancelInvoke(&PlayerManager::InvokeLowAmount);
  UIController* ui = UiCtrl.Get();
  if (ui == nullptr) {
    return;
  }
  if (presentation::BasicPopup* popup = ui->LowAmountPopup.Get(); popup != nullptr) {
    popup->SetObjectStatusTo(true);
  }
  if (engine::GameObject* blocker = ui->blockCoinImg.Get(); blocker != nullptr) {
    blocker->SetActive(false);
  }
}

void PlayerManager::MakeAllFalse() {
  Doublers = false;
  Standers = false;
  Hitters = false;
}

// --- Free coins ----------------------------------------------------------------------

void PlayerManager::GetChips(int FreeType) {
  int amount = 0;
  switch (FreeType) {
    case 1:
    case 4:
    case 5:
      amount = 5000;
      break;
    case 2:
    case 3:
      amount = 1000;
      break;
    case 6:
      amount = 10000;
      break;
    default:
      break;
  }
  ShowAlert("You have got " + std::to_string(amount) + " coins");
  if (CardPlayer* player = Player(); player != nullptr) {
    const engine::StoreBatch together(GetEngine());
    const int before = player->ScoreCtrl->GetBalence();
    player->ScoreCtrl->GetExtraCoins(amount, true);
    player->COINBalence = GameData::PlayerBalence;
    if (HandHistory* history = HandHistory::Reference(); history != nullptr) {
      history->NoteGrant(player->ScoreCtrl->GetBalence() - before);  // what the book took
      history->SaveOpenRound();
    }
  }
}

void PlayerManager::XmasBonusReceived() {
  GetEngine().Preferences().SetInt("Xmas2020", 1);
  if (engine::GameObject* bonus = xmasAnimObj.Get(); bonus != nullptr) {
    bonus->SetActive(false);
  }
  GetChips(6);
}

}  // namespace table

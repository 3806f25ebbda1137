/*
 * Runs the local player's side of a blackjack table: presses become bets, cards, chips and
 * insurance on the player object, and the controls are shown or hidden to match. A round goes from
 * chips through PressDeal or Rebet to the play methods and RoundFinished, after which Restart or
 * StartBetting opens betting again. Both kinds of table share these methods: at a shared one the
 * moves are also sent through Dispatcher(), which is null at a single-player table. Doublers,
 * Standers and Hitters carry the progress of a split from one press to the next.
 */
#include "table/PlayerManager.h"

#include "core/GameData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MissingPiece.h"
#include "engine/StoreBatch.h"
#include "engine/Text.h"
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

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace table {

using core::AtSinglePlayerTable;
using core::GameData;
using core::GameType;
using core::PlayerStatus;

namespace {

// Showing and enabling are separate states of a button, so a caller that brings one in for use,
// such as GetClickedChipType with Deal, sets both. A button that is gone is skipped in either
// helper.
void ShowButton(const engine::Weak<BlackJackButton>& button, bool shown) {
  if (BlackJackButton* target = button.Get()) {
    target->SetObjectStatusTo(shown);
  }
}

void EnableButton(const engine::Weak<BlackJackButton>& button, bool enabled) {
  if (BlackJackButton* target = button.Get()) {
    target->ButtonActiveStateIs(enabled);
  }
}

}  // namespace

PlayerManager* PlayerManager::Reference() {
  return engine::Engine::Current().SceneReference<PlayerManager>();
}

CardPlayer* PlayerManager::Player() const { return OurPlayer.Get(); }

// Null at a single-player table even if a connection is set, so callers can test this pointer
// instead of the table kind. It can be null at a shared table too, when ConnectionMGR refers to
// nothing.
SharedTableActions* PlayerManager::Dispatcher() const {
  return AtSinglePlayerTable() ? nullptr : ConnectionMGR.Get();
}

// 0 while there is one hand, 1 or 2 for the hand in play after a split. It goes into the messages
// to the host, as in "hit0" or "double2". Read it before dealing: a card can finish the first hand
// and move the index on.
int PlayerManager::HandCode() const {
  const CardPlayer* player = Player();
  if (player == nullptr || player->PlayerHands.size() < 2) {
    return 0;
  }
  return player->PlayerCurrentHandIndex + 1;
}

void PlayerManager::ShowAlert(const std::string& text) {
  if (presentation::GameAlert* alert = ALert.Get()) {
    alert->ShowAlert(text);
  }
}

// The entry is booked under the hand that is current at the time of the call, so the play methods
// call this before they deal, lay chips or change hands.
void PlayerManager::NoteAction(const char* action) {
  CardPlayer* player = Player();
  HandHistory* history = engine::Present(HandHistory::Reference(), "HandHistory");
  if (player != nullptr && history != nullptr) {
    history->NoteAction(player->SeatID, player->PlayerCurrentHandIndex, action);
    history->SaveOpenRound();  // the cards dealt so far go on the record
  }
}

void PlayerManager::RefreshChipButtons() {
  if (CardPlayer* player = Player()) {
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
  if (engine::GameObject* arrow = GetEngine().Find(ArrowIndicator::kObjectName)) {
    Arrow = arrow->GetComponent<ArrowIndicator>();
  }
}

void PlayerManager::Start() { StartCoroutine(TableStartRoutine()); }

// The scene's name decides the kind of table and sets CurrentGameType; under another name the type
// stays as it was. The welcome check comes after a wait of one second, once the table is set up.
engine::Routine PlayerManager::TableStartRoutine() {
  const std::string scene = GetEngine().ActiveSceneName();
  ChipsButtonsController* chips = ChipsButtonCtrl.Get();
  if (scene == "BlackJackMultiplayer") {
    if (SeatManager* seats = SeatMGR.Get()) {
      seats->SetSeatsActiveStatusTo(false);
    }
    if (chips != nullptr) {
      chips->ChangeAllChipButtonStatusTo(false);
    }
    // Hiding the controls ignores the seat, so -1 is passed where no seat is meant.
    ChangePlayerInputState(false, -1);
    GameData::CurrentGameType = GameType::Multiplayer;
  } else if (scene == "BlackJackSinglePlayer") {
    ChangePlayerInputState(false, -1);
    GameData::CurrentGameType = GameType::SinglePlayer;
    CardSpawner* spawner = engine::Present(CardSpawner::Reference(), "CardSpawner");
    // The single player sits in seat 2. The same number is stored in SeatID below and passed by
    // the insurance answers to ChangePlayerInputState, which offers nothing to a seat other than
    // the player's own, so these places must agree.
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
  // The key is written the first time through, so the welcome appears once for as long as the
  // stored preferences last.
  if (!preferences.HasKey("UserPlayed")) {
    ShowAlert("You have got 100000  as welcome bonus");
    preferences.SetInt("UserPlayed", 1);
    if (engine::GameObject* popup = welcomeBonusPopup.Get()) {
      popup->SetActive(true);
    }
  }
}

// Creates a player and makes it the local one. PlayerJoined goes to the spawner directly instead,
// because the players it adds must not replace OurPlayer.
CardPlayer* PlayerManager::CreatePlayer(engine::Vector3 PlayerPose) {
  CardSpawner* spawner = engine::Present(CardSpawner::Reference(), "CardSpawner");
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

// Only asks for a seat; the seat itself is taken in UserGotSeat. The balance has to be above the
// table's minimum bet: with a minimum of 100, 100 is refused and 101 passes. At a single-player
// table there is no dispatcher, and the request ends there.
void PlayerManager::OnPlayerTrytoSit(int SeatID) {
  CardPlayer* player = Player();
  if (player == nullptr) {
    engine::Log().warn("seat {} tapped before the local player is at the table", SeatID);
    return;
  }
  if (player->ScoreCtrl->GetBalence() <= GameData::SelectedLevelData.MinimumBetAmount) {
    ShowAlert("Insufficient  Balence");
    return;
  }
  SharedTableActions* dispatcher = Dispatcher();
  if (dispatcher == nullptr) {
    return;
  }
  // The old seat is given up first, so the host hears of the standing up before the new request.
  // OnPlayerStandUp also clears the seat number and the spawner's slot, which would otherwise
  // still point at this player.
  if (player->PlayerSitted) {
    OnPlayerStandUp();
  }
  dispatcher->OnPlayerSit(SeatID);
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
  // Added in 64 bits, so the sum cannot overflow before it is compared. With a limit of 1000, a
  // bet of 900 takes a chip of 100, while a bet of 950 does not.
  const std::int64_t wouldBe =
      static_cast<std::int64_t>(player->PlayerBetAmount) + static_cast<int>(MyChipType);
  if (wouldBe > GameData::SelectedLevelData.MaximumBetAmount) {
    ShowAlert("Bet limit reached!");
    return;
  }
  player->CreatePlayersChips(MyChipType, seats->GetChipposition(player->SeatID), 0, Animate);
  // The first chip on the table replaces the offer of Rebet with Deal. Clear is offered at the
  // single-player table only.
  if (UIController* ui = UiCtrl.Get()) {
    EnableButton(ui->DealButton, true);
    ShowButton(ui->DealButton, true);
    ShowButton(ui->RebetButton, false);
    if (AtSinglePlayerTable()) {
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
  // A bet below the minimum is not kept for topping up: its chips are taken back and the player
  // starts the bet again. Nothing has been hidden or sent by then, so betting simply goes on.
  if (player->PlayerBetAmount < GameData::SelectedLevelData.MinimumBetAmount) {
    ShowAlert("Your Bet amount is too low");
    player->TakeBackChips();
    return;
  }
  ChangePlayerInputState(false, -1);
  // Kept for Rebet, which lays this amount again in a later round.
  player->OldBetAmount = player->PlayerBetAmount;
  if (SharedTableActions* dispatcher = Dispatcher()) {
    dispatcher->OnPlayerBet(player->ScoreCtrl->GetBetAmount(0), player->ScoreCtrl->GetBalence());
  }
  // A single-player table starts dealing here. At a shared one the bet has been sent to the host
  // above, and this method deals nothing.
  if (AtSinglePlayerTable()) {
    if (CardSpawner* spawner = engine::Present(CardSpawner::Reference(), "CardSpawner")) {
      spawner->StartAssembleCards();
    }
  }
  // Closes the row of chips for the round; GetClickedChipType refuses a chip while the row is
  // closed.
  if (ChipsButtonsController* chips = ChipsButtonCtrl.Get()) {
    chips->ChangeAllChipButtonStatusTo(false);
  }
}

// Repeats the bet of the last PressDeal in one press. OldBetAmount is only read here, so the same
// bet can be repeated round after round. Fewer than 100 available coins, or a missing player or
// spawner, leaves everything as it was.
void PlayerManager::Rebet() {
  CardPlayer* player = Player();
  CardSpawner* spawner = engine::Present(CardSpawner::Reference(), "CardSpawner");
  if (player == nullptr || spawner == nullptr || player->ScoreCtrl->Available() < 100) {
    return;
  }
  ChangePlayerInputState(false, -1);
  if (ChipsButtonsController* chips = ChipsButtonCtrl.Get()) {
    chips->ChangeAllChipButtonStatusTo(false);
  }
  // The chips are laid before the bet is sent, because the message below reads the bet and the
  // balance back from the score controller.
  spawner->CreateChipsForOthers(0, player->OldBetAmount, player->SeatID, 0, true);
  if (AtSinglePlayerTable()) {
    spawner->StartAssembleCards();
  } else if (SharedTableActions* dispatcher = Dispatcher()) {
    dispatcher->OnPlayerBet(player->ScoreCtrl->GetBetAmount(0), player->ScoreCtrl->GetBalence());
  }
  PlayerActiveGameStatusIs(true);
}

// --- Play ----------------------------------------------------------------------------

void PlayerManager::EndSplitTurn() {
  if (CardPlayer* player = Player()) {
    player->ResetHands();
  }
  RoundFinished();
}

// Deals one card to the hand in play, tells the host about it, and after a split decides whether
// play goes on to the other hand or the turn is over. The hand code is taken before the card, so
// the message names the hand that was hit even if the card moves the index.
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
  const int handCode = HandCode();
  const Card* dealt = player->CreateRandomCard(false);
  if (SharedTableActions* dispatcher = Dispatcher(); dispatcher != nullptr && dealt != nullptr) {
    dispatcher->OnPlayerHit("hit" + std::to_string(handCode), dealt->CardIDInDeck,
                            player->NextPlayerTurn == 1 ? 1 : 0);
  }
  SetDoubleButtonStatus(player->SeatID, player->PlayerBetAmount);
  const bool twoHands = player->PlayerHands.size() == 2;
  // 2X and Split go away after a hit on an only hand or on the first of two. On the second hand,
  // 2X stays as SetDoubleButtonStatus has just left it.
  if ((!twoHands || player->PlayerCurrentHandIndex == 0) && ui != nullptr) {
    ShowButton(ui->Button2X, false);
    ShowButton(ui->SplitButton, false);
  }
  // Reached when a hand is over and the index stands at the second one. Hitters tells the first
  // arrival from the next: SplitCards sets it, the first arrival changes hands and clears it, and
  // the next ends the turn, unless a stand or a double has set it again in between. A second hand
  // already at blackjack needs no play, so the turn ends at once.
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
  // The signal counts for one action only. It has been read above for the message and for the
  // split, and the next card must start from 0.
  player->NextPlayerTurn = 0;
}

// Ends the hand in play. At a single-player table that closes the round or moves on to the second
// hand of a split; at a shared table the seat's turn is closed here and the host is told.
void PlayerManager::OnPlayerStand() {
  CardPlayer* player = Player();
  if (player == nullptr) {
    return;
  }
  if (UIController* ui = UiCtrl.Get()) {
    EnableButton(ui->SplitButton, false);
  }
  NoteAction("stand");
  player->NextPlayerTurn = 1;
  if (AtSinglePlayerTable()) {
    if (player->PlayerHands.size() < 2) {
      RoundFinished();
    } else {
      // A second hand already at blackjack has nothing left to play, so a stand on the first hand
      // ends the turn too. Otherwise, after a split, the first stand finds index 0 with Standers
      // set and moves to hand 1, and the next finds index 1 and ends the turn.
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
    player->CancelAlTimers();  // a stand ends the seat's turn: no hand timer brings it back
    Standers = false;
    if (SharedTableActions* dispatcher = Dispatcher()) {
      dispatcher->OnPlayerStand();
    }
  }
  // Set after MakeAllFalse, which clears it along with the other two flags; the order matters for
  // hits on the hand that follows.
  Hitters = true;
  player->NextPlayerTurn = 0;
}

// Lays a second stake equal to the hand's bet, deals the one card that finishes the hand, and then
// moves on or ends the turn. The stake goes down before the card, while the index still names the
// doubled hand.
void PlayerManager::OnPlayerDouble() {
  CardPlayer* player = Player();
  CardSpawner* spawner = engine::Present(CardSpawner::Reference(), "CardSpawner");
  if (player == nullptr || spawner == nullptr) {
    return;
  }
  if (UIController* ui = UiCtrl.Get()) {
    EnableButton(ui->SplitButton, false);
  }
  NoteAction("double");
  // Kept because Double() can move the index from 0 to 1. A hand with a bet of 200 gets another
  // 200 laid on it.
  const int hand = player->PlayerCurrentHandIndex;
  spawner->CreateChipsForOthers(0, player->ScoreCtrl->GetBetAmount(hand), player->SeatID, hand,
                                true);
  RefreshChipButtons();
  const int handCode = HandCode();
  const Card* dealt = Double();
  if (SharedTableActions* dispatcher = Dispatcher(); dispatcher != nullptr && dealt != nullptr) {
    dispatcher->OnPlayerDouble(
        handCode == 0 ? std::string("double") : "double" + std::to_string(handCode),
        dealt->CardIDInDeck);
  }
  // After Double() the index is 1 whichever hand was doubled, so Doublers tells them apart.
  // SplitCards sets it and this method clears it at the end: doubling hand 0 right after a split
  // finds it set and goes on to hand 1, and doubling hand 1 then finds it cleared and ends the
  // turn.
  if (AtSinglePlayerTable() && player->PlayerHands.size() == 2 &&
      player->PlayerCurrentHandIndex == 1) {
    if (Doublers) {
      player->ChangeHands(1, 0);
      MoveArrowOverSecondHand();
    } else {
      EndSplitTurn();
    }
  } else if (!AtSinglePlayerTable()) {
    player->CancelAlTimers();
    // A double that leaves no hand to play (the only hand, the second one, or the first while
    // the second already stands at 21) ends the turn here and now: the host passes it at
    // once, its next turn comes over the network later, and no control may be pressed in
    // between.
    if (handCode != 1 || player->PlayerHands[1]->GotStatus != PlayerStatus::None) {
      player->YourTurnIsOver();
    }
  }
  Doublers = false;
  Hitters = true;
  player->NextPlayerTurn = 0;
}

// Deals the finishing card and, if that leaves the index on the first hand of a split, moves it to
// the second. The caller must save the hand index and hand code beforehand, and clear
// NextPlayerTurn afterwards.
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

// Turns the opening pair into two hands. The three flags are set again for each split, so that the
// first hand to finish passes play to the other one instead of ending the turn.
void PlayerManager::SplitCards() {
  CardPlayer* player = Player();
  if (player == nullptr) {
    return;
  }
  if (UIController* ui = UiCtrl.Get()) {
    EnableButton(ui->SplitButton, false);
  }
  NoteAction("split");
  Doublers = true;
  Standers = true;
  Hitters = true;
  const engine::Vector3 at = player->GetPosition();
  const bool single = AtSinglePlayerTable();
  // A single-player table spreads the hands to both sides of the seat. At a shared table the first
  // hand stays in place and the second is set off from it by YSplitSpace.
  const engine::Vector3 first = single ? at - engine::Vector3{XSplitSpace, 0.0f, 0.0f} : at;
  const engine::Vector3 second = single ? at + engine::Vector3{XSplitSpace, 0.0f, 0.0f}
                                        : at + engine::Vector3{0.0f, YSplitSpace, 0.0f};
  const std::array<int, 2> dealt = player->CreateSecondHand(first, second, true);
  // A first card id of 0 is not announced, so the host hears of a split only when the call
  // returned a card for the first hand.
  if (SharedTableActions* dispatcher = Dispatcher(); dispatcher != nullptr && dealt[0] != 0) {
    dispatcher->OnPlayerSplit(dealt[0], dealt[1]);
  }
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
  // At a shared table the host may hand the turn to a blackjack; it takes no card.
  const PlayercardHolder* hand = player->CurrentHand();
  if (!AtSinglePlayerTable() && player->PlayerHands.size() == 1 && hand != nullptr &&
      hand->GotStatus == PlayerStatus::BlackJack) {
    return;
  }
  // All buttons come on first, and the two calls after it narrow Split and 2X to what the hand and
  // the coins allow. In the other order this line would bring both back.
  ui->AllButtonsObjectStatusIs(true);
  SetSplitButtonStatus(SeatID, player->PlayerBetAmount);
  SetDoubleButtonStatus(SeatID, player->PlayerBetAmount);
}

// Split needs an unsplit hand of exactly two cards with equal CardValue, and available coins for a
// second bet: a bet of 200 needs at least 200. With another number of cards the button is left as
// it was. The player must hold at least one hand, since the first is read without a check.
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
  if (pair && player->ScoreCtrl->Available() >= BetAmount && player->PlayerHands.size() <= 1) {
    EnableButton(ui->SplitButton, true);
    ShowButton(ui->SplitButton, true);
  } else {
    ShowButton(ui->SplitButton, false);
  }
}

void PlayerManager::SetDoubleButtonStatus(int SeatId, int BetAmount) {
  CardPlayer* player = Player();
  UIController* ui = UiCtrl.Get();
  // At a shared table the host takes a double only on a hand of two cards, so 2X follows
  // the hand in play there; a single-player table looks at hand 0.
  const PlayercardHolder* hand = AtSinglePlayerTable() || player == nullptr
                                     ? (player != nullptr ? player->PlayerHands.front() : nullptr)
                                     : player->CurrentHand();
  if (player == nullptr || ui == nullptr || SeatId != player->SeatID || hand == nullptr ||
      hand->CardsGot.size() != 2) {
    // At a shared table 2X is taken away once the player's own hand no longer has two cards. At a
    // single-player table it stays untouched here, and CreateCardByHit hides it.
    if (!AtSinglePlayerTable() && ui != nullptr && player != nullptr && SeatId == player->SeatID) {
      ShowButton(ui->Button2X, false);
    }
    return;
  }
  ShowButton(ui->Button2X, player->ScoreCtrl->Available() >= BetAmount);
}

void PlayerManager::ChangePlayerInputInteraction(bool status, int SeatID) {
  CardPlayer* player = Player();
  UIController* ui = UiCtrl.Get();
  if (player != nullptr && ui != nullptr && SeatID == player->SeatID) {
    ui->InteractionStatusTo(status);
  }
}

// True means the player has a stake in the round: the seats stop reacting and the stand-up button
// goes away. False, from StartBetting, gives both back.
void PlayerManager::PlayerActiveGameStatusIs(bool status) {
  if (SeatManager* seats = SeatMGR.Get()) {
    seats->SetInteractionStatusTo(!status);
  }
  if (UIController* ui = UiCtrl.Get()) {
    ShowButton(ui->PlayerStoodButton, !status);
  }
}

void PlayerManager::OnAssemblingStarted() {
  if (ChipsButtonsController* chips = ChipsButtonCtrl.Get()) {
    chips->ChangeAllChipButtonStatusTo(false);
  }
}

// A NextPlayerTurn of 1 at this point means there is no move to offer, so the controls stay away.
// If there are two hands, the index just goes on to the second.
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

// The hit button stands for the whole set of controls. The hierarchy is asked, so a button under a
// hidden parent counts as not offered.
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

// Puts the insurance question to the player, except when the current hand is a blackjack. At a
// shared table the refusal is then given for the player, so the host still gets an answer from
// this seat and the history notes it.
void PlayerManager::TriggerInsurence(bool BjStatus) {
  CardPlayer* player = Player();
  UIController* ui = UiCtrl.Get();
  const PlayercardHolder* hand = player != nullptr ? player->CurrentHand() : nullptr;
  if (hand != nullptr && hand->GotStatus == PlayerStatus::BlackJack) {
    // That blackjack already ended the turn during the deal: no question.
    if (ui != nullptr && ui->InsurencePopup) {
      ui->InsurencePopup->SetObjectStatusTo(false);
    }
    if (!AtSinglePlayerTable()) {
      PlayerRejectInsurence(BjStatus);
    }
    return;
  }
  if (ui != nullptr) {
    ui->TriggerInsurence(BjStatus);
  }
}

// Handles a yes to the question. At a shared table the answer is sent, the chips are laid, and
// play waits for the host. At a single-player table BjStatus decides what follows: true closes the
// round at once, false brings up the controls.
void PlayerManager::PlayerTookInsurence(bool BjStatus) {
  if (UIController* ui = UiCtrl.Get(); ui != nullptr && ui->InsurencePopup) {
    ui->InsurencePopup->SetObjectStatusTo(false);
  }
  NoteAction("insurance_yes");
  if (!AtSinglePlayerTable()) {
    if (SharedTableActions* dispatcher = Dispatcher()) {
      dispatcher->SendInsurenceStatus(1);
    }
    InsurenceTaken();
    if (CardPlayer* player = Player()) {
      player->PlayerTookInsurance();
    }
    return;
  }
  PlayerTookeInsurence();
  if (BjStatus) {
    RoundFinished();
  } else {
    // The controls appear only if this number equals the player's SeatID, which TableStartRoutine
    // sets to 2.
    ChangePlayerInputState(true, 2);
  }
}

void PlayerManager::PlayerTookeInsurence() {
  InsurenceTaken();
  if (CardPlayer* player = Player()) {
    player->PlayerTookInsurance();
  }
}

// Marks the seat as insured and lays half the bet as extra chips on hand 0. The history gets the
// measured rise of the bet, so the bet has to be read before the chips go down: if it goes from
// 200 to 300, 100 is noted.
void PlayerManager::InsurenceTaken() {
  CardPlayer* player = Player();
  CardSpawner* spawner = engine::Present(CardSpawner::Reference(), "CardSpawner");
  if (player == nullptr || spawner == nullptr) {
    return;
  }
  player->PlayerTookedInsurence = true;
  const int betBefore = player->ScoreCtrl->GetBetAmount(0);
  spawner->CreateChipsForOtherPlayers(player->ScoreCtrl->GetBalence(),
                                      player->ScoreCtrl->GetHalfBet(), player->SeatID, 0, true);
  if (HandHistory* history = engine::Present(HandHistory::Reference(), "HandHistory")) {
    history->NoteInsurance(player->SeatID, player->ScoreCtrl->GetBetAmount(0) - betBefore);
  }
}

// The counterpart of PlayerTookInsurence: no chips move and the host is sent 0 instead of 1.
// BjStatus decides in the same way whether the single-player round closes or play begins.
void PlayerManager::PlayerRejectInsurence(bool BjStatus) {
  if (UIController* ui = UiCtrl.Get(); ui != nullptr && ui->InsurencePopup) {
    ui->InsurencePopup->SetObjectStatusTo(false);
  }
  NoteAction("insurance_no");
  if (!AtSinglePlayerTable()) {
    if (SharedTableActions* dispatcher = Dispatcher()) {
      dispatcher->SendInsurenceStatus(0);
    }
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
  if (AtSinglePlayerTable()) {
    if (CardSpawner* spawner = engine::Present(CardSpawner::Reference(), "CardSpawner")) {
      spawner->OnPlayersMoveFinished();
    }
    if (ArrowIndicator* arrow = Arrow.Get()) {
      arrow->SetObjectStatusTo(false);
    }
  }
}

void PlayerManager::restartingGame() {
  if (UIController* ui = UiCtrl.Get()) {
    ui->ResetState();
  }
  Invoke(&PlayerManager::Restart, 1.0);
}

void PlayerManager::Restart() {
  // Drops a call still waiting from restartingGame, so a direct call does not lead to a second
  // restart.
  CancelInvoke(&PlayerManager::Restart);
  if (ChipsButtonsController* chips = ChipsButtonCtrl.Get()) {
    chips->UpdateChipButtonsStatus(GameData::PlayerBalence);
    chips->ChangeAllChipButtonStatusTo(true);
  }
  CardPlayer* player = Player();
  UIController* ui = UiCtrl.Get();
  // Rebet comes back only if the stored coins exceed the old bet: a bet of 500 needs at least 501.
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
  if (presentation::BasicPopup* popup = ui->LowAmountPopup.Get()) {
    popup->SetObjectStatusTo(true);
  }
  if (engine::GameObject* blocker = ui->blockCoinImg.Get()) {
    blocker->SetActive(false);
  }
}

void PlayerManager::MakeAllFalse() {
  Doublers = false;
  Standers = false;
  Hitters = false;
}

// --- Shared table --------------------------------------------------------------------

void PlayerManager::OnUserEnterTheRoom(int ROomID, const std::string& /*Name*/, int /*CoinCount*/,
                                       const std::string& /*ProfileImageUrl*/,
                                       const std::vector<SeatedPlayer>& PlayersProperties,
                                       const std::vector<int>& dealerCards, int Turn,
                                       int GameStarted) {
  if (SeatManager* seats = SeatMGR.Get()) {
    seats->SetSeatsActiveStatusTo(true);
    seats->SetInteractionStatusTo(true);
  }
  // The local player's name, picture and balance come from the shared state.
  if (CardPlayer* player = CreatePlayer({})) {
    // Starts without a seat, marked by -1, and with a balance of 0. UserGotSeat later fills in the
    // seat and the real balance.
    player->SetUserInfo("", "", 0, 0, true, -1, 0);
  }
  GetRoomID(ROomID);
  // Those already seated are built up one by one with their bets and cards, and the dealer's hand
  // follows once they are all in place. Turn is passed along so that the seat whose turn it is can
  // be started.
  for (const SeatedPlayer& joined : PlayersProperties) {
    PlayerJoined(joined, Turn, false);
  }
  if (CardSpawner* spawner = engine::Present(CardSpawner::Reference(), "CardSpawner")) {
    spawner->DealerJoined(dealerCards, Turn, GameStarted);
  }
}

// Puts a seated player on the table from the shared state, including any bet and hands already in
// play. A seat number outside the spawner's range is dropped before anything is created, because
// it is used as an index.
void PlayerManager::PlayerJoined(const SeatedPlayer& joined, int Turn, bool LocalPlayer) {
  CardSpawner* spawner = engine::Present(CardSpawner::Reference(), "CardSpawner");
  if (spawner == nullptr || joined.SeatId < 0 || joined.SeatId >= CardSpawner::kSeatCount) {
    return;
  }
  CardPlayer* player = spawner->CreatePlayer(GetSeatPosition(joined.SeatId));
  if (player == nullptr) {
    return;
  }
  // Set before AddPlayerToAnArray, which is handed the player alone and no seat number.
  player->SeatID = joined.SeatId;
  player->SetUserInfo(joined.ProfileImageUrl, joined.Name, joined.coinBalence, joined.TotalGames,
                      LocalPlayer, joined.SeatId, joined.TotalWin);
  player->ScoreCtrl->SetBALANCE(joined.coinBalence, false);
  spawner->AddPlayerToAnArray(*player);
  if (SeatManager* seats = SeatMGR.Get()) {
    seats->ChangeSeatWithIndex(joined.SeatId, true);
  }
  player->PlayerSitted = true;
  if (joined.ChipCount > 0) {
    spawner->CreateChipsForOtherPlayers(joined.coinBalence, joined.ChipCount, joined.SeatId, 0,
                                        false);
    player->ScoreCtrl->SetBetAmount(0, joined.ChipCount);
  }
  // The hands are built before the balance is worked out below, because a split, a double or
  // insurance raises TotalBet(). With 1000 announced, a bet of 200 and a double of 200, the seat
  // ends at 600.
  if (!joined.CardIndexs.empty()) {
    DealJoinedHands(*spawner, *player, joined, Turn);
  }
  // The announced balance is the one the seat bet from: what it staked is on the table now.
  player->SetCOINBALENCE(joined.coinBalence - player->ScoreCtrl->TotalBet());
}

// The cards of a player who joined with a hand in play, its split and its doubles.
void PlayerManager::DealJoinedHands(CardSpawner& spawner, CardPlayer& player,
                                    const SeatedPlayer& joined, int Turn) {
  // Needs a player already entered in the spawner's seats, since later steps find it by seat
  // number. The opening cards are queued first, and one CreateRandomCard call for each then lays
  // them out in the given order.
  spawner.GetBettedPlayer(player, joined.ChipCount);
  player.GetPredefinedCards(joined.CardIndexs);
  for (std::size_t dealt = 0; dealt < joined.CardIndexs.size(); ++dealt) {
    player.CreateRandomCard(false);
  }
  // Dealing the opening cards can leave the signal set, so it is cleared before the turn may
  // start.
  player.NextPlayerTurn = 0;
  if (Turn == joined.SeatId) {
    player.YourTurn();
  }
  // Insurance was taken on the first bet before any split or double, so it is booked first.
  if (joined.Insured) {
    spawner.PlayerTookInsurence(joined.SeatId);
  }
  // After a split each list is one hand's: the first card of each came with the split.
  if (!joined.CardIndexs1.empty() && !joined.CardIndexs2.empty()) {
    // The second hand's card goes first in this call. Both loops start at 1 for that reason: a
    // list of three cards has two left to deal.
    spawner.SplitPlayerCard(joined.SeatId, joined.CardIndexs2.front(), joined.CardIndexs1.front());
    for (std::size_t i = 1; i < joined.CardIndexs1.size(); ++i) {
      spawner.CreateCardFromOutSide(0, joined.SeatId, joined.CardIndexs1[i]);
    }
    for (std::size_t i = 1; i < joined.CardIndexs2.size(); ++i) {
      spawner.CreateCardFromOutSide(1, joined.SeatId, joined.CardIndexs2[i]);
    }
  }
  // Doubles come after the split, when hand 1 exists. An index with no hand behind it is skipped,
  // and each valid one lays chips equal to that hand's bet.
  for (const int hand : joined.DoubledHands) {
    if (hand >= 0 && static_cast<std::size_t>(hand) < player.PlayerHands.size()) {
      spawner.CreateChipsForOthers(0, player.ScoreCtrl->GetBetAmount(hand), joined.SeatId, hand,
                                   false);
    }
  }
}

void PlayerManager::GetRoomID(int RoomID) {
  if (engine::Text* label = RoomIDDisplay.Get()) {
    label->SetText("Room " + std::to_string(RoomID));
  }
}

// The granted seat is written onto the player before the spawner files it, and the balance is then
// set from GameData. Without a local player or a spawner, the grant is only logged.
void PlayerManager::UserGotSeat(int SeatIndex) {
  CardPlayer* player = Player();
  CardSpawner* spawner = engine::Present(CardSpawner::Reference(), "CardSpawner");
  if (player == nullptr || spawner == nullptr) {
    engine::Log().warn("seat {} granted before the local player is at the table", SeatIndex);
    return;
  }
  ChanageSeatWithIndex(SeatIndex);
  spawner->AddPlayerToAnArray(*player);
  if (UIController* ui = UiCtrl.Get()) {
    ShowButton(ui->PlayerStoodButton, true);
  }
  player->SetCOINBALENCE(GameData::PlayerBalence);
}

// Makes a player object already sitting at the table the local one, with its bet and cards kept.
// It returns false and changes nothing if the seat number is out of range, the local player
// already sits, the seat is empty, or the seat is listed among the ejected.
bool PlayerManager::TakeOverSeat(int SeatIndex) {
  CardSpawner* spawner = engine::Present(CardSpawner::Reference(), "CardSpawner");
  CardPlayer* ours = Player();
  if (spawner == nullptr || SeatIndex < 0 || SeatIndex >= CardSpawner::kSeatCount ||
      (ours != nullptr && ours->PlayerSitted)) {
    return false;
  }
  CardPlayer* held = spawner->AllPlayers[static_cast<std::size_t>(SeatIndex)].Get();
  if (held == nullptr ||
      std::ranges::find(spawner->EjectedPlayersID, SeatIndex) != spawner->EjectedPlayersID.end()) {
    return false;
  }
  // The unseated local object is removed first, so that only the one in the seat remains as ours.
  if (ours != nullptr) {
    GetEngine().Destroy(ours->GetGameObject());
  }
  SetUpOurPlayer(*held);
  // The table settles its own seat's insurance by the table's mark, not the seat's.
  if (held->PlayerTookedInsurence) {
    UIController::isInsuranceTaken = true;
  }
  // Stored as the local balance: the seat's balance with its stake on the table.
  const engine::StoreBatch together(GetEngine());
  // Writing the seat's own balance back is not idle: it must follow SetUpOurPlayer, which marks
  // this player as the main one, so that the balance is stored as the local player's.
  held->SetCOINBALENCE(held->COINBalence);
  if (HandHistory* history = engine::Present(HandHistory::Reference(), "HandHistory");
      history != nullptr && held->ScoreCtrl->TotalBet() > 0) {
    history->NoteStakeTakenOver();
  }
  if (UIController* ui = UiCtrl.Get()) {
    ShowButton(ui->PlayerStoodButton, true);
  }
  return true;
}

void PlayerManager::ChanageSeatWithIndex(int SeatIndex) {
  CardPlayer* player = Player();
  if (player == nullptr) {
    return;
  }
  if (SeatManager* seats = SeatMGR.Get()) {
    seats->ChangeSeatWithIndex(SeatIndex, true);
  }
  player->SeatID = SeatIndex;
  player->PlayerSitted = true;
  player->SetPosition(GetSeatPosition(SeatIndex));
}

// Gives up the seat at the host, on the screen and in the spawner. The seat number is cleared last
// because the seat button and the slot are both found by it. A player without a seat has -1, which
// the range tests keep from being used as an index.
void PlayerManager::OnPlayerStandUp() {
  CardPlayer* player = Player();
  if (player == nullptr) {
    return;
  }
  if (SharedTableActions* dispatcher = Dispatcher()) {
    dispatcher->PlayerStood();
  }
  if (UIController* ui = UiCtrl.Get()) {
    ShowButton(ui->PlayerStoodButton, false);
  }
  if (SeatManager* seats = SeatMGR.Get(); seats != nullptr && player->SeatID >= 0) {
    seats->ChangeSeatWithIndex(player->SeatID, false);
  }
  if (CardSpawner* spawner = engine::Present(CardSpawner::Reference(), "CardSpawner");
      spawner != nullptr && player->SeatID >= 0 && player->SeatID < CardSpawner::kSeatCount) {
    spawner->AllPlayers[static_cast<std::size_t>(player->SeatID)] = {};
  }
  player->PlayerSitted = false;
  player->SeatID = -1;
  if (ChipsButtonsController* chips = ChipsButtonCtrl.Get()) {
    chips->ChangeAllChipButtonStatusTo(false);
  }
}

// Only drops the seated mark. Unlike OnPlayerStandUp, it keeps the seat number and the spawner's
// slot, and sends nothing.
void PlayerManager::OnPlayerLeaveSeat() {
  if (CardPlayer* player = Player()) {
    player->PlayerSitted = false;
  }
}

// With a bet on hand 0 the seats are locked again, so the player cannot change seats while chips
// are out.
void PlayerManager::ResetPlayerSeats() {
  CardPlayer* player = Player();
  if (player != nullptr && player->ScoreCtrl->GetBetAmount(0) > 0) {
    PlayerActiveGameStatusIs(true);
  }
}

engine::Vector3 PlayerManager::GetSeatPosition(int SeatID) const {
  const CardSpawner* spawner = engine::Present(CardSpawner::Reference(), "CardSpawner");
  return spawner != nullptr ? spawner->GetSeatPosition(SeatID) : engine::Vector3{};
}

// Opens a new betting phase at a shared table. Leftovers of the last round and inactive players
// are cleared before the betting animation starts, also for someone who only watches; the rest is
// for a seated player.
void PlayerManager::StartBetting() {
  CardSpawner* spawner = engine::Present(CardSpawner::Reference(), "CardSpawner");
  if (spawner != nullptr) {
    spawner->ResetAllIfPending();
    spawner->RemoveInactivePlayers(true);
    spawner->StartBettingAnim();
  }
  CardPlayer* player = Player();
  if (player == nullptr || !player->PlayerSitted) {
    return;
  }
  if (UIController* ui = UiCtrl.Get()) {
    ui->ResetState();
    ShowButton(ui->PlayerStoodButton, true);
    // There must have been an earlier bet, and the balance must exceed it: after a bet of 500, a
    // balance of 500 does not bring Rebet up.
    ShowButton(ui->RebetButton,
               player->OldBetAmount > 0 && player->OldBetAmount < GameData::PlayerBalence);
  }
  if (ChipsButtonsController* chips = ChipsButtonCtrl.Get()) {
    chips->UpdateChipButtonsStatus(GameData::PlayerBalence);
    chips->ChangeAllChipButtonStatusTo(true);
  }
  PlayerActiveGameStatusIs(false);
  // Chips still on the table are taken back before the balance is compared with the minimum, so
  // that a player is not stood up for coins that were only lying in an unplayed bet.
  BettingCancelled();
  if (GameData::GamePlayWIthWifi &&
      player->ScoreCtrl->GetBalence() < GameData::SelectedLevelData.MinimumBetAmount) {
    OnPlayerStandUp();
  }
}

void PlayerManager::BettingCancelled() {
  if (CardPlayer* player = Player(); player != nullptr && player->ScoreCtrl->GetBetAmount(0) > 0) {
    player->TakeBackChips();
  }
}

void PlayerManager::InsuranceOfferEnded() {
  // Tests whether a question is open, not the value inside it. With none open, no refusal may be
  // noted.
  if (!InsuranceQuestion()) {
    return;
  }
  if (UIController* ui = UiCtrl.Get(); ui != nullptr && ui->InsurencePopup) {
    ui->InsurencePopup->SetObjectStatusTo(false);
  }
  // The refusal goes into the history only; no answer is sent to the host from here.
  NoteAction("insurance_no");
}

// Removes the local player altogether. The spawner's slot is emptied first, while the seat number
// can still be read, and OurPlayer is emptied so that later calls find no player.
void PlayerManager::OnRoomClosed() {
  CardPlayer* player = Player();
  if (player == nullptr) {
    return;
  }
  if (CardSpawner* spawner = engine::Present(CardSpawner::Reference(), "CardSpawner");
      spawner != nullptr && player->SeatID >= 0 && player->SeatID < CardSpawner::kSeatCount) {
    spawner->AllPlayers[static_cast<std::size_t>(player->SeatID)] = {};
  }
  GetEngine().Destroy(player->GetGameObject());
  OurPlayer = {};
}

void PlayerManager::MulitplayerRoundFinished() {
  if (GameData::CurrentGameType != GameType::Multiplayer) {
    return;
  }
  if (CardSpawner* spawner = engine::Present(CardSpawner::Reference(), "CardSpawner")) {
    // No seat is on turn any more; set before the spawner moves the round on.
    spawner->TurnIndex = -1;
    spawner->OnPlayersMoveFinished();
  }
}

// Like the three senders after it, this does nothing at a single-player table, where Dispatcher()
// is null.
void PlayerManager::SendCoinBalance(int Balance) {
  if (SharedTableActions* dispatcher = Dispatcher()) {
    dispatcher->SendBalance(Balance);
  }
}

void PlayerManager::SendEmotionIndex(int PageIndex, int EMOIndex) {
  const CardPlayer* player = Player();
  if (SharedTableActions* dispatcher = Dispatcher(); dispatcher != nullptr && player != nullptr) {
    dispatcher->SendEmotion(PageIndex, EMOIndex, player->SeatID);
  }
}

void PlayerManager::SendChatToAll(const std::string& content) {
  if (SharedTableActions* dispatcher = Dispatcher()) {
    dispatcher->SendChat(content);
  }
}

// The host relays an accepted gift back to this phone too, which then shows and pays it.
void PlayerManager::SendAGift(int RecieverID, int GiftId) {
  const CardPlayer* player = Player();
  if (SharedTableActions* dispatcher = Dispatcher(); dispatcher != nullptr && player != nullptr) {
    dispatcher->SendGift(player->SeatID, RecieverID, GiftId);
  }
}

// Sets coins aside for a payment to come. A true result must be followed by ReleaseAmount or
// PayAmount with the same amount, or the coins stay held. Without a local player nothing is held
// and the result is false.
bool PlayerManager::HoldAmount(int Amount) {
  CardPlayer* player = Player();
  return player != nullptr && player->ScoreCtrl->Hold(Amount);
}

void PlayerManager::ReleaseAmount(int Amount) {
  if (CardPlayer* player = Player(); player != nullptr) {
    player->ScoreCtrl->Release(Amount);
  }
}

// Takes a payment from the balance, first giving up what HoldAmount set aside for it. From 1000
// coins a payment of 300 leaves 700. A negative amount is refused, as it would add coins. If the
// balance is too low the result is false, and the hold is gone all the same.
bool PlayerManager::PayAmount(int Amount) {
  CardPlayer* player = Player();
  if (player == nullptr || Amount < 0) {
    return false;
  }
  player->ScoreCtrl->Release(Amount);  // what was set aside for it is paid now
  if (player->ScoreCtrl->GetBalence() < Amount) {
    return false;
  }
  const int before = player->ScoreCtrl->GetBalence();
  // Noted first: storing the balance saves the open round with it.
  if (HandHistory* history = engine::Present(HandHistory::Reference(), "HandHistory")) {
    history->NoteGiftPaid(before, Amount);
  }
  player->SetCOINBALENCE(before - Amount);
  return true;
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
  if (CardPlayer* player = Player()) {
    // Lives to the end of this block, so it spans both the new balance and the history entry that
    // explains it.
    const engine::StoreBatch together(GetEngine());
    // Read before the coins are added, because the history notes the measured difference and not
    // the amount asked for.
    const int before = player->ScoreCtrl->GetBalence();
    player->ScoreCtrl->GetExtraCoins(amount, true);
    // The player object keeps its own copy of the balance, which has to follow the one in GameData
    // after the grant.
    player->COINBalence = GameData::PlayerBalence;
    if (HandHistory* history = engine::Present(HandHistory::Reference(), "HandHistory")) {
      history->NoteGrant(player->ScoreCtrl->GetBalence() - before);  // what the book took
      history->SaveOpenRound();
    }
  }
}

void PlayerManager::XmasBonusReceived() {
  // The mark is stored before the coins are given. Type 6 below is the grant of 10000.
  GetEngine().Preferences().SetInt("Xmas2020", 1);
  if (engine::GameObject* bonus = xmasAnimObj.Get()) {
    bonus->SetActive(false);
  }
  GetChips(6);
}

}  // namespace table

/*
 * Runs a blackjack round from the opening deal to the cleared table and applies the shared table's
 * events to the seats. StartAssembleCards collects the bettors, a repeating timer deals to them
 * and the dealer, and OnAssemblingFinished offers insurance or opens the first turn. Once the
 * players are done, DealersFinalMove hands over to the dealer, whose drawing loop leads to
 * GetFinalResult, and that schedules ResetAll. ActivePlayers and BettedPlayers hold for one round:
 * the deal fills them and the reset empties them. AllPlayers keeps the seats between rounds.
 * Handles can outlive their participants, so each use tests for null.
 */
#include "table/CardSpawner.h"

#include "core/GameData.h"
#include "engine/AppServices.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MissingPiece.h"
#include "engine/StoreBatch.h"
#include "presentation/PlainVideoAd.h"
#include "table/BetTimerContoller.h"
#include "table/BlackJackLogic.h"
#include "table/BlackJackSeat.h"
#include "table/Card.h"
#include "table/CardManager.h"
#include "table/CardPlayer.h"
#include "table/FairRoundCheck.h"
#include "table/HandHistory.h"
#include "table/PlayerManager.h"
#include "table/PlayerPosition.h"
#include "table/PlayercardHolder.h"
#include "table/ScoreController.h"
#include "table/SeatManager.h"
#include "table/TurnGlow.h"
#include "table/UIController.h"

namespace table {

using core::AtSinglePlayerTable;
using core::GameData;
using core::GameType;
using core::PlayerStatus;
using core::PlayerType;

// The scene is asked on each call, so no pointer is kept here that could outlast the scene.
CardSpawner* CardSpawner::Reference() {
  return engine::Engine::Current().SceneReference<CardSpawner>();
}

void CardSpawner::Start() {
  if (TurnGlow* glow = Turn_Glow.Get()) {
    glow->SetGlowStatusTo(false);
  }
  // Absent or 0 keeps the default cadence.
  const int remoteAdCount =
      engine::AppServices::Of(GetEngine()).Remote().GetInt("AdCount").value_or(0);
  // adCount is the divisor in ResetAllPlayersAndCards, so a 0 must not reach it.
  if (remoteAdCount != 0) {
    adCount = remoteAdCount;
  }
}

// --- The opening deal ----------------------------------------------------------------

void CardSpawner::StartAssembleCards() {
  // Sorts the seated players into the round's lists and starts the dealing timer. The lists are
  // appended to, not emptied first, so the previous round's reset must have run. Cards assigned in
  // advance have to be in PredefindCards by now, because at a shared table they are what marks a
  // bettor.
  const bool singlePlayer = AtSinglePlayerTable();
  for (const auto& seat : AllPlayers) {
    CardPlayer* player = seat.Get();
    if (player == nullptr) {
      continue;
    }
    ActivePlayers.emplace_back(player);
    // In single player the first seated participant qualifies without preset cards. Once
    // BettedPlayers has an entry, that second condition no longer holds.
    if (!player->PredefindCards.empty() || (singlePlayer && BettedPlayers.empty())) {
      BettedPlayers.emplace_back(player);
    }
  }
  GameData::CurrentPlayerType = PlayerType::Player;
  AssembleCount = 0;
  NextPlayerArrayIndex = 0;
  NumberofCardsPlayerHave = 0;
  // With nobody to deal to, the table returns to betting and no timer is started.
  if (BettedPlayers.empty()) {
    GameData::CurrentGameStatus = core::GameStatus::BettingStarted;
    return;
  }
  CurrentPlayer = BettedPlayers.front();
  if (CardManager* deck = CardMGR.Get(); deck != nullptr && singlePlayer) {
    deck->CloseBets();
  }
  GameData::CurrentGameStatus = core::GameStatus::AssemblingCards;
  // The first card is due at once and the others follow at half-second intervals, until
  // RepeatAssembling cancels the timer itself.
  InvokeRepeating(&CardSpawner::RepeatAssembling, 0.0, 0.5);
}

void CardSpawner::RepeatAssembling() {
  const int bettors = static_cast<int>(BettedPlayers.size());
  bool faceDown = false;
  // Two cards for each bettor and two for the dealer make 2 * bettors + 2 ticks. With one bettor
  // the limit is 3: ticks one to three count up and deal face up, and the fourth takes the other
  // branch, ends the timer and deals the dealer's second card face down.
  if (AssembleCount < 2 * bettors + 1) {
    ++AssembleCount;
  } else {
    AssembleCount = 0;
    CancelInvoke(&CardSpawner::RepeatAssembling);
    Invoke(&CardSpawner::AssemblingFinished, 1.0);
    faceDown = true;
  }
  CreateCard(faceDown);

  // In single player each receiver gets one card in a row, at a shared table two.
  ++NumberofCardsPlayerHave;
  // The game type's numeric value serves as the number of cards in a row. One bettor in single
  // player gives player, dealer, player, dealer. Two bettors at a shared table give A, A, B, B,
  // dealer, dealer.
  if (NumberofCardsPlayerHave < static_cast<int>(GameData::CurrentGameType)) {
    return;
  }
  NumberofCardsPlayerHave = 0;
  // While bettors remain in this pass, the next one becomes the receiver. After the last one the
  // deal switches to the dealer, and in single player back to the player for the second card.
  if (bettors > 1 && NextPlayerArrayIndex < bettors - 1) {
    ++NextPlayerArrayIndex;
    CurrentPlayer = BettedPlayers[static_cast<std::size_t>(NextPlayerArrayIndex)];
  } else {
    GameData::CurrentPlayerType =
        GameData::CurrentPlayerType == PlayerType::Player ? PlayerType::Dealer : PlayerType::Player;
  }
}

void CardSpawner::CreateCard(bool flipCard) {
  CardPlayer* receiver = nullptr;
  if (CurrentPlayer) {
    receiver =
        GameData::CurrentPlayerType == PlayerType::Dealer ? CardDealer.Get() : CurrentPlayer.Get();
  }
  if (receiver == nullptr) {
    return;
  }
  // The receiver makes the card itself, using its preset ids first, so this method decides only
  // who gets it and which way it faces.
  Card* card = receiver->CreateRandomCard(flipCard);
  if (card != nullptr && flipCard) {
    card->flipCard(true);
  }
}

void CardSpawner::AssemblingFinished() {
  OnAssemblingFinished();
  CancelInvoke(&CardSpawner::AssemblingFinished);
}

// Chooses what follows the deal. In single player the dealer's up card decides between the
// insurance offer and the first turn; at a shared table the flags and TurnIndex that arrived with
// the cards decide.
void CardSpawner::OnAssemblingFinished() {
  PlayerManager* manager = engine::Present(PlayerManager::Reference(), "PlayerManager");
  if (AtSinglePlayerTable()) {
    PlayercardHolder* dealerHand = DealerHand();
    Card* upCard = dealerHand != nullptr && !dealerHand->CardsGot.empty()
                       ? dealerHand->CardsGot.front().Get()
                       : nullptr;
    if (manager == nullptr) {
      return;
    }
    // The front card is the dealer's face-up one, since the face-down card is dealt last.
    // Insurance is offered when its index is 1, and the manager is told at the same time whether
    // the hole card counts 10, which would complete a blackjack.
    if (upCard != nullptr && upCard->CardIndex == 1) {
      Card* holeCard = dealerHand->CardsGot.size() > 1 ? dealerHand->CardsGot[1].Get() : nullptr;
      manager->TriggerInsurence(holeCard != nullptr && holeCard->CardValue == 10);
      manager->ChangePlayerInputState(false, 2);
    } else {
      manager->StartFirstPlayerTurn();
    }
    return;
  }
  for (const auto& handle : ActivePlayers) {
    if (CardPlayer* player = handle.Get()) {
      player->ChangeInputState(false);
    }
  }
  if (ActivePlayers.empty()) {
    return;
  }
  // While insurance is pending no turn opens here; InsurenceTimeOutAndMakeTurn opens it once the
  // offer has ended. The offer goes to the local player only if it was dealt in, and both flags
  // are used up with it.
  if (Insurence_Status) {
    CardPlayer* local = manager != nullptr ? manager->OurPlayer.Get() : nullptr;
    if (local != nullptr && !local->PlayerHands.front()->CardsGot.empty()) {
      Insurence_Status = false;
      manager->TriggerInsurence(BjStatus);
      BjStatus = false;
    }
  } else if (TurnIndex != -1) {
    OnTurnChanged(TurnIndex);
  }
}

// --- Turns and the dealer's move -----------------------------------------------------

void CardSpawner::OnTurnChanged(int Turn) {
  // The bettors' turn marks are cleared before the new seat is looked at, so -1 or a refused seat
  // leaves no bettor marked. Both return before TurnIndex is written, which therefore keeps the
  // last valid seat.
  for (const auto& handle : BettedPlayers) {
    if (CardPlayer* player = handle.Get()) {
      player->YourTurnIsOver();
    }
  }
  if (Turn == -1) {
    return;
  }
  if (Turn < 0 || Turn >= kSeatCount) {
    engine::Log().error("turn for seat {} refused: seats are 0 to {}", Turn, kSeatCount - 1);
    return;
  }
  TurnIndex = Turn;
  if (CardPlayer* player = AllPlayers[static_cast<std::size_t>(Turn)].Get()) {
    player->YourTurn();
  }
  if (TurnGlow* glow = Turn_Glow.Get()) {
    glow->SetGlowStatusTo(true);
    glow->RotateChangeGlow(GetSeatPosition(Turn));  // a seat's chips gather at its position
  }
}

void CardSpawner::InsurenceTimeOut() {
  if (PlayerManager* manager = engine::Present(PlayerManager::Reference(), "PlayerManager")) {
    manager->PlayerRejectInsurence(false);
  }
}

void CardSpawner::OnPlayersMoveFinished() {
  if (TurnGlow* glow = Turn_Glow.Get()) {
    glow->SetGlowStatusTo(false);
  }
  // -1 ends the current turn without opening another.
  OnTurnChanged(-1);
  StartCoroutine(DealersFinalMove());
  // OnTurnChanged reaches bettors only. This pass covers everyone seated, including those who did
  // not bet.
  for (const auto& seat : AllPlayers) {
    if (CardPlayer* player = seat.Get()) {
      player->YourTurnIsOver();
    }
  }
}

// Works out whether the dealer still has to draw, waits two seconds and passes the answer on. One
// bettor with an unfinished hand is enough to make the dealer play. If two bettors have
// AllHandsDone set and a third has not, the flag ends up false.
engine::Routine CardSpawner::DealersFinalMove() {
  bool allPlayersBusted = true;  // no hand needs the dealer
  for (const auto& handle : BettedPlayers) {
    CardPlayer* player = handle.Get();
    if (player == nullptr) {
      continue;
    }
    player->YourTurnIsOver();
    // The mark is used up here, so that it cannot count as a finished hand in the next round.
    if (player->AllHandsDone) {
      player->AllHandsDone = false;
    } else {
      allPlayersBusted = false;
    }
  }
  // A lone bettor holding a blackjack also needs no drawing. With more bettors this shortcut is
  // not taken, as the others may still depend on the dealer's total.
  if (BettedPlayers.size() == 1) {
    CardPlayer* only = BettedPlayers.front().Get();
    if (only != nullptr && only->PlayerHands.front()->HandStatus == PlayerStatus::BlackJack) {
      allPlayersBusted = true;
    }
  }
  co_await engine::WaitForSeconds{2.0};
  // The dealer is looked up after the wait, because it may have gone during those two seconds.
  if (CardPlayer* dealer = CardDealer.Get()) {
    dealer->CheckCardAndCreateCard(allPlayersBusted);
  }
}

// --- Settlement ----------------------------------------------------------------------

PlayercardHolder* CardSpawner::DealerHand() const {
  CardPlayer* dealer = CardDealer.Get();
  return dealer != nullptr ? dealer->CurrentHand() : nullptr;
}

// Only the dealer's drawing loop settles a round: a table that settles without its dealer
// is wired wrong.
void CardSpawner::GetFinalResult() {
  // Settles every bettor's hands against the dealer's. The order matters: the rules set each
  // HandStatus first, and the chips, alerts and statistics that follow read it.
  CardPlayer* dealer = &engine::Wired(CardDealer, "CardDealer");
  PlayercardHolder* dealerHand = dealer->CurrentHand();
  if (dealerHand == nullptr) {
    engine::Log().error("the dealer has no hand to settle the round against");
    return;
  }
  if (BlackJackLogic* rules = engine::Present(BlackJackLogic::Reference(), "BlackJackLogic")) {
    rules->CheckNormalPlayerStatus(*dealerHand, BettedPlayers);
  }
  dealer->CreateAlertBasedOnPlayerStatus(*dealerHand);
  // Every payout, the counters and the round's entry reach the store as one.
  const engine::StoreBatch together(GetEngine());
  for (const auto& handle : BettedPlayers) {
    CardPlayer* player = handle.Get();
    if (player == nullptr) {
      continue;
    }
    // Indexes: a settlement never adds or removes hands, but the list is the player's.
    for (std::size_t i = 0; i < player->PlayerHands.size(); ++i) {
      PlayercardHolder& hand = *player->PlayerHands[i];
      GiveChipsToPlayers(hand, *player);
      player->CreateAlertBasedOnPlayerStatus(hand);
      // This runs for each hand, so a split round books two games for the local player: a stored
      // count of 10 becomes 12.
      if (player->MainPlayer) {
        BookLocalStatistics(*player, hand);
        LocalHandSettled->Notify(*this);
      }
    }
    if (player->MainPlayer) {
      player->UpdateChipButtons();
    }
  }
  HandHistory* history = engine::Present(HandHistory::Reference(), "HandHistory");
  // The proof is noted before FinishRound, so that the history has it when the round is closed.
  if (AtSinglePlayerTable()) {
    ProveRound(history);
  }
  if (history != nullptr) {
    history->FinishRound(*dealer, BettedPlayers);
  }
  // The cards and alerts stay visible for three seconds. ResetAllIfPending can bring this reset
  // forward.
  Invoke(&CardSpawner::ResetAll, 3.0);
}

// The shoe reveals the round's seed; the phone checks it and the history keeps the proof.
void CardSpawner::ProveRound(HandHistory* history) {
  CardManager* deck = CardMGR.Get();
  if (deck == nullptr) {
    return;
  }
  // Must run before the table is reset, because the check needs the ids of the cards still lent
  // out and RestoreAllCards takes those back.
  fair::RoundProof proof = deck->RevealRound();
  if (FairRoundCheck* phone = engine::Present(FairRoundCheck::Reference(), "FairRoundCheck")) {
    phone->CheckRound(proof, deck->LentCardIds());
  }
  if (history != nullptr) {
    // The proof is moved into the history, so the phone's check, which reads it too, has to come
    // first.
    history->NoteProof(std::move(proof));
  }
}

void CardSpawner::GiveChipsToPlayers(PlayercardHolder& Hand, CardPlayer& player) {
  const PlayerStatus status = Hand.HandStatus;
  // Only these three results send chips from the dealer to the player; for any other status
  // nothing moves here.
  if (status != PlayerStatus::Push && status != PlayerStatus::Won &&
      status != PlayerStatus::RewardGot) {
    return;
  }
  CardPlayer* dealer = CardDealer.Get();
  if (dealer == nullptr) {
    return;
  }
  // Seat -1 makes the chips the dealer's, laid without animation on its first hand. That hand then
  // sends them to the player's position, so they are seen to come from the dealer.
  CreateChipsForOthers(0, player.ScoreCtrl->GetBetAmount(0), -1, 0, false);
  dealer->PlayerHands.front()->MoveChipToZone(player.GetPosition());
}

// Counters are read back from the store and written at once, so the stored value stays
// the authority.
void CardSpawner::BookLocalStatistics(CardPlayer& player, PlayercardHolder& hand) {
  engine::PreferenceStore& preferences = GetEngine().Preferences();
  GameData::NumberofGamesPlayed = preferences.GetInt("TotalGameCount") + 1;
  player.UpdateWinningsAndTotalPlayCount();
  preferences.SetInt("TotalGameCount", GameData::NumberofGamesPlayed);
  // A push counts as a game played but not as a win.
  if (hand.HandStatus == PlayerStatus::Won || hand.HandStatus == PlayerStatus::RewardGot) {
    GameData::PlayerWonCount = preferences.GetInt("wonCount") + 1;
    preferences.SetInt("wonCount", GameData::PlayerWonCount);
  }
}

// --- Clearing the table --------------------------------------------------------------

void CardSpawner::ResetAll() {
  ResetAllPlayersAndCards();
  if (engine::GameObject* blocker = blockCoinImg.Get()) {
    blocker->SetActive(false);
  }
  UIController::isInsuranceTaken = false;
}

// Carries out a scheduled reset at once. Cancelling it first keeps it from running a second time,
// and with nothing scheduled the table is left as it is.
void CardSpawner::ResetAllIfPending() {
  if (IsInvoking(&CardSpawner::ResetAll)) {
    CancelInvoke(&CardSpawner::ResetAll);
    ResetAll();
  }
}

void CardSpawner::ResetAllPlayersAndCards() {
  if (CardManager* deck = CardMGR.Get()) {
    deck->RestoreAllCards();
  }
  // A bettor is entered in ActivePlayers as well, so this pass reaches the bettors too. The lists
  // may be emptied only after it.
  for (const auto& handle : ActivePlayers) {
    if (CardPlayer* player = handle.Get()) {
      player->ResetAllCardsAndValues();
    }
  }
  if (CardPlayer* dealer = CardDealer.Get()) {
    dealer->ResetAllCardsAndValues();
  }
  BettedPlayers.clear();
  ActivePlayers.clear();
  if (AtSinglePlayerTable()) {
    if (PlayerManager* manager = engine::Present(PlayerManager::Reference(), "PlayerManager")) {
      manager->restartingGame();
      CardPlayer* local = manager->OurPlayer.Get();
      // The balance is compared with the chosen level's minimum bet; a balance equal to the
      // minimum is still enough.
      if (local != nullptr &&
          local->ScoreCtrl->GetBalence() < GameData::SelectedLevelData.MinimumBetAmount) {
        manager->AmountIsLowInSinglePlayer();
      }
    }
  }
  // Every reset counts, also one after a round without a hand of the local player.
  if (GameData::NumberofGamesPlayed % adCount == 0) {
    AdsOnEveryxGame();
  }
}

void CardSpawner::AdsOnEveryxGame() {
  engine::GameObject* holder = GetEngine().Find(presentation::PlainVideoAd::kObjectName);
  auto* ads = holder != nullptr ? holder->GetComponent<presentation::PlainVideoAd>() : nullptr;
  // A table without the advertising object is an accepted set-up, so this is logged at debug level
  // and the reset carries on.
  if (ads == nullptr) {
    engine::Log().debug("the table has no \"AdManager\"; no plain video");
    return;
  }
  ads->ShowVideo();
}

void CardSpawner::StartBettingAnim() {
  GameData::CurrentGameStatus = core::GameStatus::BettingStarted;
  if (BetTimerContoller* timer = BetTimer.Get()) {
    timer->StartBettingAnimation();
  }
}

// --- Chips ---------------------------------------------------------------------------

PlayerChips CardSpawner::GetPlayerChips(int ChipValue) const {
  return PlayerChips::FromAmount(ChipValue);
}

// Turns a seat number into a participant: -1 is the dealer, 0 to kSeatCount - 1 the seats. Other
// numbers and empty seats give null without a log entry; SeatedAt adds the warning.
CardPlayer* CardSpawner::ParticipantAt(int SeatId) const {
  if (SeatId == -1) {
    return CardDealer.Get();
  }
  if (SeatId < 0 || SeatId >= kSeatCount) {
    return nullptr;
  }
  return AllPlayers[static_cast<std::size_t>(SeatId)].Get();
}

// Lays out an amount as single chips, one call per chip, at the seat's chip position. The balance
// is ignored here; CreateChipsForOtherPlayers uses it.
void CardSpawner::CreateChipsForOthers(int /*PlayerBalence*/, int BettedChips, int SeatId,
                                       int HandIndex, bool Animate) {
  CardPlayer* participant = ParticipantAt(SeatId);
  if (participant == nullptr) {
    return;
  }
  SeatManager* seats = engine::Present(SeatMGR, "SeatManager");
  if (seats == nullptr) {
    return;
  }
  const PlayerChips chips = GetPlayerChips(BettedChips);
  const std::pair<core::ChipType, int> layout[] = {
      {core::ChipType::OneMillion, chips.OneMillions},
      {core::ChipType::HundredThousand, chips.HundredThousands},
      {core::ChipType::TenThousand, chips.TenThousands},
      {core::ChipType::OneThousand, chips.OneThousands},
      {core::ChipType::Hundred, chips.Hundreds},
      {core::ChipType::Fifty, chips.Fiftys},
  };
  for (const auto& [type, count] : layout) {
    for (int i = 0; i < count; ++i) {
      participant->CreatePlayersChips(type, seats->GetChipposition(SeatId), HandIndex, Animate);
    }
  }
}

void CardSpawner::CreateChipsForOtherPlayers(int PlayerBalence, int BettedChips, int SeatId,
                                             int HandIndex, bool Animate) {
  CreateChipsForOthers(PlayerBalence, BettedChips, SeatId, HandIndex, Animate);
  CardPlayer* participant = SeatId == -1 ? nullptr : ParticipantAt(SeatId);
  // The dealer has no such figures to update, and the local user's are left alone, so an event
  // cannot overwrite them.
  if (participant != nullptr && !participant->MainPlayer) {
    participant->SetCOINBALENCE(PlayerBalence);
    participant->PlayerBetAmount = BettedChips;
  }
}

// --- Set-up --------------------------------------------------------------------------

CardPlayer* CardSpawner::MakeParticipant(engine::Vector3 position, PlayerType type) {
  engine::GameObject& object = GetEngine().Instantiate(Card_Player);
  auto* participant = object.GetComponent<CardPlayer>();
  if (participant == nullptr) {
    engine::Log().error("the participant template makes no participant");
    // The object already exists when the missing component is noticed, so it is destroyed again
    // instead of staying in the scene.
    GetEngine().Destroy(object);
    return nullptr;
  }
  object.GetTransform().SetPosition(position);
  participant->MyPlayerType = type;
  return participant;
}

// The new participant is not entered in AllPlayers here. AddPlayerToAnArray does that and needs a
// valid SeatID first.
CardPlayer* CardSpawner::CreatePlayer(engine::Vector3 position) {
  return MakeParticipant(position, PlayerType::Player);
}

CardPlayer* CardSpawner::CreateDealer(engine::Vector3 position) {
  CardPlayer* dealer = MakeParticipant(position, PlayerType::Dealer);
  // Stored even when creation failed, so CardDealer is then null and the methods that test it skip
  // the dealer.
  CardDealer = dealer;
  return dealer;
}

void CardSpawner::CreateGameComponents() {
  if (!AtSinglePlayerTable()) {
    return;
  }
  // Index 4 is the fifth position, so at least five must be set up; with fewer, no player is made
  // and the error is logged.
  const PlayerPosition* place = PlayersPositions.size() > 4 ? PlayersPositions[4].Get() : nullptr;
  if (place != nullptr) {
    CreatePlayer(place->GetPosition());
  } else {
    engine::Log().error("no fifth player position to place the player at");
  }
  if (engine::GameObject* dealerPoint = DealerTransform.Get()) {
    CreateDealer(dealerPoint->GetTransform().Position());
  }
}

engine::Vector3 CardSpawner::GetSeatPosition(int SeatID) const {
  const SeatManager* seats = engine::Present(SeatMGR, "SeatManager");
  if (seats == nullptr) {
    return {};
  }
  const BlackJackSeat* seat = seats->SeatAt(SeatID);  // a seat that does not exist is logged
  return seat != nullptr ? seat->GetPosition() : engine::Vector3{};
}

void CardSpawner::LoadLevel() { GetEngine().LoadScene("LevelScene"); }

// --- Shared table --------------------------------------------------------------------

CardPlayer* CardSpawner::SeatedAt(int SeatId, const char* operation) const {
  // Look-up for events that concern a seated player. The dealer's -1 is refused here although
  // ParticipantAt accepts it, and the operation's name goes into the warning.
  CardPlayer* player = SeatId == -1 ? nullptr : ParticipantAt(SeatId);
  if (player == nullptr) {
    engine::Log().warn("{} for seat {} refused: nobody sits there", operation, SeatId);
  }
  return player;
}

void CardSpawner::TakeFromPool(int DeckCardId) {
  if (CardManager* deck = CardMGR.Get()) {
    deck->TakeGameCardIndex(DeckCardId);
  }
}

void CardSpawner::AddPlayerToAnArray(CardPlayer& CdPlayer) {
  if (CdPlayer.SeatID < 0 || CdPlayer.SeatID >= kSeatCount) {
    engine::Log().error("a participant without a seat cannot sit at the table");
    return;
  }
  // Someone changing seats is first taken out of the old slot, so that one participant never fills
  // two seats.
  for (auto& slot : AllPlayers) {
    if (slot.Get() == &CdPlayer) {
      slot = {};
    }
  }
  AllPlayers[static_cast<std::size_t>(CdPlayer.SeatID)] = CdPlayer;
  // The bet is read before the chips are laid and written back afterwards, so the booked figure
  // ends as it began. This shows the chips of a player who joins with a bet already placed.
  const int bet = CdPlayer.ScoreCtrl->GetBetAmount(0);
  if (bet > 0) {
    CreateChipsForOthers(0, bet, CdPlayer.SeatID, 0, false);
    CdPlayer.ScoreCtrl->SetBetAmount(0, bet);
  }
}

void CardSpawner::DealerJoined(const std::vector<int>& dealerCards, int Turn, int GameStarted) {
  CardPlayer* dealer = CardDealer.Get();
  if (dealer == nullptr) {
    return;
  }
  dealer->GetPredefinedCards(dealerCards);
  TurnIndex = Turn;
  // With a round under way, the dealer's opening pair is made at once instead of by the dealing
  // timer: the first card face up, the second with the flip flag set.
  if (GameStarted == 1 && !dealerCards.empty()) {
    dealer->CreateRandomCard(false);
    dealer->CreateRandomCard(true);
  }
}

// Enters a bettor directly, without StartAssembleCards. Call it once per player and round: the
// lists are not searched for duplicates, and GetFinalResult settles each entry it finds.
void CardSpawner::GetBettedPlayer(CardPlayer& CDPlayer, int BetAmount) {
  CDPlayer.ScoreCtrl->SetBetAmount(0, BetAmount);
  CDPlayer.PlayerBetAmount = BetAmount;
  ActivePlayers.emplace_back(CDPlayer);
  BettedPlayers.emplace_back(CDPlayer);
}

// Shows a bet made by another player; an event about the local user is ignored. The booked bet is
// set after the chips, so an amount that is not a multiple of 50 is still kept in full.
void CardSpawner::OtherPlayerBet(int SeatId, int BetAmount, int balanceLeft) {
  CardPlayer* player = SeatedAt(SeatId, "a bet");
  if (player == nullptr || player->MainPlayer) {
    return;
  }
  CreateChipsForOtherPlayers(balanceLeft, BetAmount, SeatId, 0, true);
  // Chips are laid out in steps of 50; the bet is the host's figure.
  player->ScoreCtrl->SetBetAmount(0, BetAmount);
  player->ScoreCtrl->SetBALANCE(balanceLeft, false);
  player->SetCOINBALENCE(balanceLeft);
  player->PlayerBetAmount = BetAmount;
}

void CardSpawner::GetDealerAndAllPlayerCardsAndInsurenceStatus(
    int InsurenceStatus, std::vector<int> CardIndexArray,
    const std::array<std::vector<int>, kSeatCount>& PlayersCardsIndexs,
    std::vector<int> GameCardIndexs, int Turn) {
  TurnIndex = Turn;
  // Read before the vector is moved into the dealer, after which CardIndexArray can no longer be
  // relied on.
  const int dealerSecond = CardIndexArray.size() > 1 ? CardIndexArray[1] : 0;
  if (CardPlayer* dealer = CardDealer.Get()) {
    dealer->GetPredefinedCards(std::move(CardIndexArray));
  }
  if (CardManager* deck = CardMGR.Get()) {
    deck->SetGameCardIndexs(std::move(GameCardIndexs));
  }
  if (PlayerManager* manager = engine::Present(PlayerManager::Reference(), "PlayerManager")) {
    manager->OnAssemblingStarted();
  }
  for (std::size_t seat = 0; seat < AllPlayers.size(); ++seat) {
    CardPlayer* player = AllPlayers[seat].Get();
    if (player == nullptr) {
      continue;
    }
    // Every player gets a new list, even an empty one, so old ids cannot make someone a bettor
    // when StartAssembleCards tests PredefindCards.
    player->GetPredefinedCards(PlayersCardsIndexs[seat]);
    if (PlayersCardsIndexs[seat].empty() && player->ScoreCtrl->GetBetAmount(0) > 0) {
      player->TakeBackChips();  // the bet did not reach the host in time
    }
  }
  // Has to follow the loop above, which supplies the cards. The insurance flags can still be set
  // below, as OnAssemblingFinished runs no sooner than a second after the last card.
  StartAssembleCards();
  if (InsurenceStatus == 1) {
    // Ids repeat their ranks every 13, and remainders 10, 11, 12 and 0 are the cards worth ten. Id
    // 23 gives 10 and sets BjStatus; id 22 gives 9 and does not. An InsurenceStatus other than 0
    // or 1 leaves both flags unchanged.
    const int rank = dealerSecond % 13;
    Insurence_Status = true;
    BjStatus = rank == 0 || rank == 10 || rank == 11 || rank == 12;
  } else if (InsurenceStatus == 0) {
    Insurence_Status = false;
    BjStatus = false;
  }
}

void CardSpawner::PlayerHitted(int Hand, int SeatId, int DeckCardId, int TurnOver) {
  CardPlayer* player = SeatedAt(SeatId, "a hit");
  if (player == nullptr) {
    return;
  }
  TakeFromPool(DeckCardId);
  player->AddApredefinedCardIndex(DeckCardId);
  // Hand is 0 for an unsplit hand and otherwise counts from 1, so 0 and 1 both mean index 0 and 2
  // means index 1. The index is set before the card is made, so that the card goes to the right
  // hand.
  player->PlayerCurrentHandIndex = Hand == 0 ? 0 : Hand - 1;
  player->CreateRandomCard(false);
  player->CancelAlTimers();
  // Play passes to the second hand only when the hit ended the first hand of a split.
  if (Hand == 1 && TurnOver == 1) {
    player->ChangeHands(1, 0);
  }
  // The new card may have marked the hand as finished; clearing the mark keeps it from carrying
  // over to the next hand.
  player->NextPlayerTurn = 0;
}

void CardSpawner::PlayerDoubled(int Hand, int SeatId, int DeckCardId) {
  CardPlayer* player = SeatedAt(SeatId, "a double");
  if (player == nullptr) {
    return;
  }
  TakeFromPool(DeckCardId);
  player->AddApredefinedCardIndex(DeckCardId);
  // The hand number counts only when there are two hands. With two, Hand 2 gives index 1; with
  // one, any number gives index 0.
  const int hand = player->PlayerHands.size() == 2 && Hand > 0 ? Hand - 1 : 0;
  // Chips equal to the hand's present bet are added to show the doubled stake.
  CreateChipsForOthers(0, player->ScoreCtrl->GetBetAmount(hand), SeatId, hand, true);
  player->PlayerCurrentHandIndex = hand;
  player->NextPlayerTurn = 1;  // the card finishes the hand, whatever it is
  player->CreateRandomCard(false);
  player->CancelAlTimers();
  // A double ends the hand, so unlike a hit the first split hand gives way without a TurnOver
  // flag.
  if (Hand == 1) {
    player->ChangeHands(1, 0);
  }
  player->NextPlayerTurn = 0;
}

void CardSpawner::SplitPlayerCard(int SeatID, int Card1, int Card2) {
  CardPlayer* player = SeatedAt(SeatID, "a split");
  if (player == nullptr) {
    return;
  }
  TakeFromPool(Card1);
  TakeFromPool(Card2);
  // Preset ids are dealt in the order they are added, so Card1 and Card2 must not be swapped.
  player->AddApredefinedCardIndex(Card1);
  player->AddApredefinedCardIndex(Card2);
  const engine::Vector3 at = player->GetPosition();
  engine::Vector3 first = at;
  engine::Vector3 second = at;
  // At a shared table the two hands are set apart vertically, in single player side by side at
  // equal distances from the player's position. For another game type both stay on that position.
  if (GameData::CurrentGameType == GameType::Multiplayer) {
    first = at - engine::Vector3{0.0f, 0.2f, 0.0f};
    second = at + engine::Vector3{0.0f, YSplitSpace, 0.0f};
  } else if (AtSinglePlayerTable()) {
    first = at - engine::Vector3{XSplitSpace, 0.0f, 0.0f};
    second = at + engine::Vector3{XSplitSpace, 0.0f, 0.0f};
  }
  player->CreateSecondHand(first, second, false);
}

void CardSpawner::CreateCardFromOutSide(int Hand, int SeatId, int DeckCardId) {
  CardPlayer* player = SeatedAt(SeatId, "a card");
  if (player == nullptr) {
    return;
  }
  // Here Hand is already a zero-based index, unlike in PlayerHitted, and the id is not taken from
  // the pool.
  player->PlayerCurrentHandIndex = Hand;
  player->AddApredefinedCardIndex(DeckCardId);
  player->CreateRandomCard(false);
}

void CardSpawner::GetStand(int SeatID, int HandIndex) {
  // 0 is an unsplit hand, 1 and 2 are the hands of a split. Only a stand on hand 1 leaves another
  // hand to play, hence the change of hands below.
  if (HandIndex < 0 || HandIndex > 2) {
    return;
  }
  CardPlayer* player = SeatedAt(SeatID, "a stand");
  if (player == nullptr) {
    return;
  }
  player->YourTurnIsOver();
  player->CancelAlTimers();
  if (HandIndex == 1) {
    player->ChangeHands(1, 0);
  }
}

void CardSpawner::PlayerTookInsurence(int SeatId) {
  CardPlayer* player = SeatedAt(SeatId, "insurance");
  if (player == nullptr || player->MainPlayer) {
    return;
  }
  // Booked as the local player books its own, so that every phone settles it alike.
  player->PlayerTookedInsurence = true;
  // The history gets the rise in the booked bet, not the calculated half. If the bet goes from 100
  // to 150, 50 is noted. The old bet must therefore be read before any chips are laid.
  const int betBefore = player->ScoreCtrl->GetBetAmount(0);
  CreateChipsForOthers(0, player->ScoreCtrl->GetHalfBet(), SeatId, 0, true);
  player->PlayerTookInsurance();
  if (HandHistory* history = engine::Present(HandHistory::Reference(), "HandHistory")) {
    history->NoteInsurance(SeatId, player->ScoreCtrl->GetBetAmount(0) - betBefore);
  }
}

// The offer is closed before the turn opens, so that the two do not overlap for the local player.
void CardSpawner::InsurenceTimeOutAndMakeTurn(int Turn) {
  if (PlayerManager* manager = engine::Present(PlayerManager::Reference(), "PlayerManager")) {
    manager->InsuranceOfferEnded();
  }
  OnTurnChanged(Turn);
}

// Frees the seat mark only. The participant stays in AllPlayers until RemovePlayerAndReleaseSeat
// takes it out, so a round in progress can still be settled.
void CardSpawner::PlayerStood(int SeatID) {
  CardPlayer* player = SeatedAt(SeatID, "leaving the seat");
  if (player == nullptr) {
    return;
  }
  if (SeatManager* seats = SeatMGR.Get()) {
    seats->ChangeSeatWithIndex(SeatID, false);
  }
  player->PlayerSitted = false;
}

void CardSpawner::AddPlayerToEject(int SeatID) {
  EjectedPlayersID.push_back(SeatID);
  // Someone without cards leaves at once. Someone holding cards stays listed until a later removal
  // pass.
  RemoveInactivePlayers(true);
}

void CardSpawner::RemoveInactivePlayers(bool FilteredRemoval) {
  // A copy is walked because RemovePlayerAndReleaseSeat erases the seat from EjectedPlayersID,
  // which would invalidate a loop over the list itself.
  const std::vector<int> listed = EjectedPlayersID;
  for (int seat : listed) {
    CardPlayer* player = seat >= 0 && seat < kSeatCount ? ParticipantAt(seat) : nullptr;
    if (player == nullptr) {
      continue;
    }
    // The filtered pass spares players whose first hand holds cards. The unfiltered pass removes
    // every listed player and then empties the list, including seats where nobody was found.
    if (!FilteredRemoval || player->PlayerHands.front()->CardsGot.empty()) {
      RemovePlayerAndReleaseSeat(seat);
    }
  }
  if (!FilteredRemoval) {
    EjectedPlayersID.clear();
  }
}

void CardSpawner::RemovePlayerAndReleaseSeat(int SeatID) {
  CardPlayer* player = SeatedAt(SeatID, "removing a player");
  if (player == nullptr) {
    return;
  }
  if (SeatManager* seats = SeatMGR.Get()) {
    seats->ChangeSeatWithIndex(SeatID, false);
  }
  player->RemoveClosedPlayersChips();
  // The round's lists are cleaned before the object is destroyed, while their handles can still be
  // compared with the player. Later passes then find no trace of it.
  std::erase_if(ActivePlayers, [player](const auto& held) { return held.Get() == player; });
  std::erase_if(BettedPlayers, [player](const auto& held) { return held.Get() == player; });
  GetEngine().Destroy(player->GetGameObject());
  AllPlayers[static_cast<std::size_t>(SeatID)] = {};
  RemoveFromEjected(SeatID);
}

void CardSpawner::RemoveFromEjected(int SeatID) { std::erase(EjectedPlayersID, SeatID); }

void CardSpawner::PayPlayer(int PayingAmount, int SeatID) {
  CardPlayer* sender = SeatedAt(SeatID, "PayPlayer");
  // Negative amounts and amounts above the balance are dropped without a log entry. With a balance
  // of 100, paying 100 is accepted and leaves 0, while 101 is ignored.
  if (sender == nullptr || PayingAmount < 0 || sender->ScoreCtrl->GetBalence() < PayingAmount) {
    return;
  }
  sender->SetCOINBALENCE(sender->ScoreCtrl->GetBalence() - PayingAmount);
}

}  // namespace table

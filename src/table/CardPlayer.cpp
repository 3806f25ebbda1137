/*
 * Runs one participant of a table, player or dealer, from stake to settlement. A card drawn by
 * CreateCard joins the current hand and is judged by BlackJackLogic; a final status takes a player
 * through FinishHandDuringPlay to CreateAlertBasedOnPlayerStatus, which moves the chips, pays and
 * shows the alerts. PlayerCurrentHandIndex chooses the hand that drawing acts on, so a split sets
 * it before each card. Turns, hand changes and dealer draws are timed calls, and methods cancel
 * pending ones before they start new ones. ResetAllCardsAndValues brings everything back to one
 * empty hand.
 */
#include "table/CardPlayer.h"

#include "core/GameData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MissingPiece.h"
#include "engine/StoreBatch.h"
#include "table/AlertController.h"
#include "table/ArrowIndicator.h"
#include "table/BlackJackLogic.h"
#include "table/Card.h"
#include "table/CardManager.h"
#include "table/CardSpawner.h"
#include "table/CardValueScript.h"
#include "table/ChipCreator.h"
#include "table/ChipsButtonsController.h"
#include "table/HandHistory.h"
#include "table/PlayerManager.h"
#include "table/PlayerTimerCtrl.h"
#include "table/PlayercardHolder.h"
#include "table/ScoreController.h"
#include "table/StatusAlert.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace table {

using core::PlayerStatus;

namespace {

// The sign of a settlement text ("+150", "-100", "+0"); 0 for a text that is no amount.
int SignOfAmount(const std::string& amount) {
  std::string_view digits = amount;
  // from_chars accepts a minus sign but no plus, so the plus is taken off first: "+150" reads as
  // 150 and gives 1, "-100" gives -1, "+0" gives 0.
  if (!digits.empty() && digits.front() == '+') {
    digits.remove_prefix(1);
  }
  long long value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The second test rejects text with anything after the number, which from_chars alone would
  // accept.
  if (error != std::errc() || end != digits.data() + digits.size()) {
    // An empty text is normal here, as the settlement passes one when there is no amount, so it is
    // not logged.
    if (!amount.empty()) {
      engine::Log().warn("settlement text \"{}\" is no amount; no outcome alert", amount);
    }
    return 0;
  }
  return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

// The table's player controller, which the participants report the local player's moves
// to; a participant at a table without one plays on by itself.
PlayerManager* Manager(const engine::CodePlace& where = engine::CodePlace::Here()) {
  return engine::Present(PlayerManager::Reference(), "PlayerManager", where);
}

// Single player: the current-hand arrow stands over the hand to be played after a split.
void ShowCurrentHandArrow(const PlayerManager* manager, const PlayercardHolder& hand) {
  if (!core::AtSinglePlayerTable() || manager == nullptr) {
    return;
  }
  if (ArrowIndicator* arrow = manager->Arrow.Get()) {
    arrow->SpawnArrow(hand.GetPosition());
  }
}

// The hand's value label goes into the table's screen canvas over where the hand stands now;
// a table without the player's controller keeps the label on the hand.
void MoveLabelToCanvas(const PlayerManager* manager, PlayercardHolder& hand) {
  if (engine::GameObject* canvas = manager != nullptr ? manager->CanvasTransform.Get() : nullptr) {
    hand.setCanvasParent(*canvas);
  }
}

}  // namespace

// Components already on the object are kept and only absent ones are added. The first hand is made
// here because later methods use PlayerHands.front() without a test; the reset removes the second
// hand but never this one.
void CardPlayer::Awake() {
  chipsCreator = GetGameObject().GetComponent<ChipCreator>();
  if (chipsCreator == nullptr) {
    chipsCreator = &GetGameObject().AddComponent<ChipCreator>();
  }
  ScoreCtrl = GetGameObject().GetComponent<ScoreController>();
  if (ScoreCtrl == nullptr) {
    ScoreCtrl = &GetGameObject().AddComponent<ScoreController>();
  }
  PlayercardHolder& first = CreateHand("PlayerHand1");
  first.GetTransform().SetPosition(GetPosition());
  PlayerCurrentHandIndex = 0;
}

// Appends the hand, so the order of creation is the hand index: 0 for the first and 1 for the
// split hand.
PlayercardHolder& CardPlayer::CreateHand(const std::string& name) {
  engine::GameObject& object = GetEngine().Instantiate(PlayerHandPref, &GetGameObject());
  object.SetName(name);
  auto* hand = object.GetComponent<PlayercardHolder>();
  if (hand == nullptr) {
    hand = &object.AddComponent<PlayercardHolder>();  // a template without a hand: make one
  }
  PlayerHands.push_back(hand);
  return *hand;
}

void CardPlayer::Start() {
  COINBalence = ScoreCtrl->CoinCount;
  if (CardSpawner* spawner = engine::Present(CardSpawner::Reference(), "CardSpawner")) {
    // An alert controller set beforehand is kept; the spawner's is only the fallback.
    if (!AlertCtrl) {
      AlertCtrl = spawner->AlertCtrl;
    }
    // Reads the dealer's first hand, which the dealer's Awake makes, so the dealer must be awake
    // by now. The position is copied once and is later the target for lost chips.
    if (CardPlayer* dealer = spawner->CardDealer.Get()) {
      DealerPosition = dealer->PlayerHands.front()->GetPosition();
    }
  }
  if (CardManager* deck = engine::Present(CardManager::Reference(), "CardManager")) {
    if (engine::GameObject* discard = deck->CardDeathTransfrom.Get()) {
      CardFinalDestination = discard->GetTransform().Position();
    }
  }
  MoveLabelToCanvas(Manager(), *PlayerHands.front());
}

// --- Identity and balance ------------------------------------------------------------

void CardPlayer::SetUserInfo(const std::string& ImageUrl, const std::string& pName, int CoinBalence,
                             int TotalGames, bool localPlayer, int PlayerSeatID, int TotalWin) {
  using core::GameData;
  // The local player's data comes from GameData; the other arguments, the seat among them, are not
  // read in that case.
  if (localPlayer) {
    PLAYERName = GameData::PlayerName.value_or("");
    IMGUrl = GameData::ImgUrl.value_or("");
    COINBalence = GameData::PlayerBalence;
    TotalGamesPlayed = GameData::NumberofGamesPlayed;
    TotalWinning = GameData::PlayerWonCount;
  } else {
    PLAYERName = pName;
    IMGUrl = ImageUrl;
    COINBalence = CoinBalence;
    TotalGamesPlayed = TotalGames;
    TotalWinning = TotalWin;
    SeatID = PlayerSeatID;
  }
  SetCOINBALENCE(COINBalence);
  if (localPlayer) {
    PlayerPicture = GameData::PlayerPhoto;
  } else if (IMGUrl.size() == 1) {
    // A one-character reference names a built-in avatar; a non-digit falls back to a
    // random one rather than to no picture.
    const char digit = IMGUrl.front();
    // A digit is a 1-based avatar number: "7" picks entry 6. "0" and non-digits both ask for a
    // random one.
    PlayerPicture = GetAvatar(digit >= '0' && digit <= '9' ? digit - '0' : 0);
  }
}

// Numbers count from 1, and 0 means choose at random. With 8 avatars, 8 gives entry 7, while 9 is
// logged and replaced by a random pick. An empty list gives no picture.
engine::SpriteRef CardPlayer::GetAvatar(int AvatIndex) {
  const int count = static_cast<int>(Avatars.size());
  if (count == 0) {
    return nullptr;
  }
  if (AvatIndex < 0 || AvatIndex > count) {
    // A stored number beyond the list would select nothing; pick afresh instead.
    engine::Log().warn("avatar {} is not one of the {} avatars; choosing one at random", AvatIndex,
                       count);
    AvatIndex = 0;
  }
  if (AvatIndex == 0) {
    // The pick is an entry index, so it is stored plus one: entry 3 is kept as 4, which this
    // method turns back into entry 3.
    const int pick = GetEngine().CosmeticRandom().Range(0, count);
    if (MainPlayer) {
      // Only the local player's own pick is remembered; another player's would replace it.
      GetEngine().Preferences().SetInt("AVTINDEX", pick + 1);
    }
    return Avatars[static_cast<std::size_t>(pick)];
  }
  return Avatars[static_cast<std::size_t>(AvatIndex - 1)];
}

// COINBalence is this object's copy of the coins and ScoreCtrl holds its own. This sets both;
// where ScoreCtrl changes the coins itself, callers copy CoinCount back afterwards.
void CardPlayer::SetCOINBALENCE(int Coins) {
  COINBalence = Coins;
  ScoreCtrl->SetBALANCE(COINBalence, MainPlayer);
}

void CardPlayer::SetBALANCE() { ScoreCtrl->SetBALANCE(COINBalence, MainPlayer); }

void CardPlayer::UpdateWinningsAndTotalPlayCount() {
  TotalGamesPlayed = core::GameData::NumberofGamesPlayed;
  TotalWinning = core::GameData::PlayerWonCount;
}

engine::Vector3 CardPlayer::GetPosition() const { return GetTransform().Position(); }

void CardPlayer::SetPosition(engine::Vector3 position) { GetTransform().SetPosition(position); }

// --- Turns ---------------------------------------------------------------------------

void CardPlayer::YourTurn() {
  // Starts the ring, opens the input and, for the local player only, sets a time at which the
  // input closes.
  if (PlayerTimerCtrl* ring = PlayerTimeAnimation.Get()) {
    ring->StartAnimation();
  }
  ChangeInputState(true);
  const PlayerManager* manager = MainPlayer ? PlayerManager::Reference() : nullptr;
  // A window of zero or less sets no closing time. The earlier call is cancelled first, so a turn
  // restarted by TurnMaker gets a full window and not the rest of the old one.
  if (manager != nullptr && manager->OwnTurnWindow > 0.0f) {
    CancelInvoke(&CardPlayer::CloseOwnTurn);
    Invoke(&CardPlayer::CloseOwnTurn, manager->OwnTurnWindow);
  }
}

// Shuts the input only; the ring is left running and the turn itself is not ended here.
void CardPlayer::CloseOwnTurn() { ChangeInputState(false); }

void CardPlayer::YourTurnIsOver() {
  // Without this, a closing call left from the old turn could shut the input in the middle of the
  // next one.
  CancelInvoke(&CardPlayer::CloseOwnTurn);
  if (PlayerTimerCtrl* ring = PlayerTimeAnimation.Get()) {
    ring->StopAnimtion();
  }
  ChangeInputState(false);
}

// Other participants go through the same turn methods on this phone, so without the MainPlayer
// test their turns would open and shut the local player's buttons.
void CardPlayer::ChangeInputState(bool status) {
  if (!MainPlayer) {
    return;
  }
  if (PlayerManager* manager = Manager()) {
    manager->ChangePlayerInputState(status, SeatID);
  }
}

void CardPlayer::ChangeInteractionStatus(bool status) {
  if (!MainPlayer) {
    return;
  }
  if (PlayerManager* manager = Manager()) {
    manager->ChangePlayerInputInteraction(status, SeatID);
  }
}

namespace {

// The local player's chip row.
ChipsButtonsController* LocalChipButtons(
    const engine::CodePlace& where = engine::CodePlace::Here()) {
  const PlayerManager* manager = Manager(where);
  return manager != nullptr ? manager->ChipsButtonCtrl.Get() : nullptr;
}

}  // namespace

void CardPlayer::ChanageChipButtonStateIs(bool status) {
  // LocalChipButtons answers this phone's own chip row whoever asks, which is why MainPlayer is
  // tested as well, here and in the two methods below.
  if (ChipsButtonsController* chips = LocalChipButtons(); MainPlayer && chips != nullptr) {
    chips->ChangeAllChipButtonStatusTo(status);
  }
}

void CardPlayer::ChangeChipInteractionstatusTo(bool status) {
  if (ChipsButtonsController* chips = LocalChipButtons(); MainPlayer && chips != nullptr) {
    chips->ChangeChipInteractionStatusTo(status);
  }
}

void CardPlayer::UpdateChipButtons() {
  if (ChipsButtonsController* chips = LocalChipButtons(); MainPlayer && chips != nullptr) {
    // The smaller figure counts: with a balance of 500 and 300 available, the row is set for 300.
    chips->UpdateChipButtonsStatus(std::min(COINBalence, ScoreCtrl->Available()));
  }
}

// --- Chips ---------------------------------------------------------------------------

void CardPlayer::CreatePlayersChips(core::ChipType chipType, engine::Vector3 DestinationPosition,
                                    int HandIndex, bool Animate) {
  const auto handIndex = static_cast<std::size_t>(HandIndex);
  // The sign is tested on the int itself, since a negative index is already a huge number after
  // the cast.
  if (HandIndex < 0 || handIndex >= PlayerHands.size()) {
    engine::Log().error("no hand {} to place a chip on", HandIndex);
    return;
  }
  PlayercardHolder& hand = *PlayerHands[handIndex];
  // The enumerator's number is the chip's worth in coins.
  const int value = static_cast<int>(chipType);
  // The dealer's chips are placed without a balance check and add nothing to a bet.
  if (MyPlayerType == core::PlayerType::Dealer) {
    hand.GetChips(chipsCreator->CreateChip(chipType, GetPosition(), DestinationPosition, Animate));
    return;
  }
  if (MyPlayerType != core::PlayerType::Player) {
    return;
  }
  // Coins set aside for a gift not yet confirmed are not there to stake.
  if (COINBalence >= value && ScoreCtrl->Available() >= value) {
    ChipScript* chip =
        chipsCreator->CreateChip(chipType, GetPosition(), DestinationPosition, Animate);
    hand.GetChips(chip);
    // Once insurance is taken, a chip is listed twice, among the hand's chips and among its
    // insured ones.
    if (PlayerTookedInsurence) {
      hand.GetInsuredCHips(chip);
    }
    PlayerBetAmount = ScoreCtrl->GetCoinsBetValue(value, SeatID, HandIndex, MainPlayer);
  }
  // Runs for a refused chip too, so the copy of the balance and the buttons are brought up to date
  // either way.
  COINBalence = ScoreCtrl->CoinCount;
  UpdateChipButtons();
}

// Cancels the stake: the chips move back, the bet is added to the balance and noted as returned,
// and only then is the bet cleared. Clearing earlier would lose the amount to give back.
void CardPlayer::TakeBackChips() {
  PlayercardHolder* hand = CurrentHand();
  if (hand == nullptr) {
    return;
  }
  hand->MoveChipToZone(GetPosition());
  PlayerBetAmount = ScoreCtrl->GetBetAmount(0);
  // The sum is made in long long and capped, so a balance of 2,147,483,600 plus a bet of 100 stops
  // at 2,147,483,647 instead of overflowing.
  COINBalence = static_cast<int>(std::min<long long>(
      static_cast<long long>(COINBalence) + PlayerBetAmount, std::numeric_limits<int>::max()));
  {
    // Holds the new balance and the history note together, so that the store does not get one
    // without the other.
    const engine::StoreBatch together(GetEngine());
    ScoreCtrl->SetBALANCE(COINBalence, MainPlayer);
    if (HandHistory* history =
            MainPlayer ? engine::Present(HandHistory::Reference(), "HandHistory") : nullptr) {
      history->NoteStakeReturned();
    }
  }
  ScoreCtrl->ClearBet();
  PlayerBetAmount = 0;
  hand->ChipsCreated.clear();
  ChangeChipInteractionstatusTo(false);
  chipsCreator->DumpChips();
  // The chip objects stay for two seconds, which leaves time for the move started above to be
  // seen.
  Invoke(&CardPlayer::RemoveChips, 2.0);
}

void CardPlayer::RemoveChips() {
  UpdateChipButtons();
  chipsCreator->RemoveChips();
}

void CardPlayer::RemoveClosedPlayersChips() { chipsCreator->RemoveChips(); }

// --- Cards ---------------------------------------------------------------------------

PlayercardHolder* CardPlayer::CurrentHand() const {
  // A negative index becomes a huge number in the cast and fails the size test, so it gives null
  // like an index past the end. Callers test for that.
  const auto index = static_cast<std::size_t>(PlayerCurrentHandIndex);
  return index < PlayerHands.size() ? PlayerHands[index] : nullptr;
}

engine::GameObject* CardPlayer::GetTheParent() const {
  PlayercardHolder* hand = CurrentHand();
  return hand != nullptr ? &hand->GetGameObject() : nullptr;
}

// Chooses the source of the card: the pooled shoe in single player; at a shared table the ids in
// PredefindCards first, and the common id pool once those are used up. The card gets the current
// hand as its parent but is not yet counted in it.
Card* CardPlayer::CreateCard(bool FlipStatus) {
  CardManager* deck = engine::Present(CardManager::Reference(), "CardManager");
  if (deck == nullptr) {
    return nullptr;
  }
  Card* card = nullptr;
  if (core::AtSinglePlayerTable()) {
    card = deck->GetRandomCard();
  } else if (!PredefindCards.empty()) {
    card = deck->CreateCardWithIndex(PredefindCards.front());
    PredefindCards.erase(PredefindCards.begin());
  } else {
    card = deck->CreateMultiplayerRandomCard();
  }
  if (card == nullptr) {
    return nullptr;
  }
  card->SetCardStatusTo(true);
  // The flip is asked for before the card is handed to the hand and judged, because a card lying
  // face down has the value 0.
  if (FlipStatus) {
    card->flipCard(true);
  }
  card->Setparent(GetTheParent());
  return card;
}

// The whole path of one card: draw, add to the hand, judge, count, refresh the label and, for a
// player whose hand is finished, settle.
Card* CardPlayer::CreateRandomCard(bool flipStatus) {
  PlayercardHolder* hand = CurrentHand();
  // The hand is checked first, so no card is taken from the shoe when there is no hand to hold it.
  Card* card = hand != nullptr ? CreateCard(flipStatus) : nullptr;
  if (card == nullptr) {
    return nullptr;
  }
  hand->GetCard(card, true);
  BlackJackLogic* rules = engine::Present(BlackJackLogic::Reference(), "BlackJackLogic");
  if (rules == nullptr) {
    return card;  // the card is not judged
  }
  const PlayerStatus status = rules->BustedorNotResult(card, *hand).PlayerResultStatus;
  // Settlement may overwrite HandStatus with RewardGot or Wasted. GotStatus keeps what the rules
  // said, and CreateSecondHand relies on it.
  hand->HandStatus = status;
  hand->GotStatus = status;
  CountFinishingStatus(status);
  // Must come before FinishHandDuringPlay, which can switch to the second hand; the label
  // refreshed would then be the wrong one.
  UpdateCardValueText();
  // The dealer's finishing status is counted above as well, but the dealer's hand is not settled
  // here.
  if (NextPlayerTurn == 1 && MyPlayerType == core::PlayerType::Player) {
    FinishHandDuringPlay();
  }
  return card;
}

// Sets NextPlayerTurn for each status that ends a hand. TwentyOne ends it too but has no counter,
// so it does not help to set AllHandsDone.
void CardPlayer::CountFinishingStatus(PlayerStatus status) {
  switch (status) {
    case PlayerStatus::BlackJack:
      ++BlackJackCount;
      NextPlayerTurn = 1;
      break;
    case PlayerStatus::Busted:
      ++BustedCount;
      NextPlayerTurn = 1;
      break;
    case PlayerStatus::TwentyOne:
      NextPlayerTurn = 1;
      break;
    case PlayerStatus::FiveDragons:
      ++DragonsCount;
      NextPlayerTurn = 1;
      break;
    default:
      break;
  }
}

// A card gave the hand being played a final status (or a double finished it).
void CardPlayer::FinishHandDuringPlay() {
  // With one hand a single bust is enough (1 > 0). After a split it takes two of the same kind (2
  // > 1), so one busted hand leaves AllHandsDone alone.
  const int threshold = PlayerHands.size() == 2 ? 1 : 0;
  if (BustedCount > threshold || BlackJackCount > threshold || DragonsCount > threshold) {
    BustedCount = 0;
    BlackJackCount = 0;
    DragonsCount = 0;
    AllHandsDone = true;
  }
  PlayerManager* manager = Manager();
  if (PlayerHands.size() == 2) {
    // The second hand is played last, so finishing it ends the input. Finishing the first only
    // settles it and passes play to the second.
    if (PlayerCurrentHandIndex == 1) {
      CreateAlertBasedOnPlayerStatus(*PlayerHands[1]);
      if (manager != nullptr) {
        manager->MakeAllFalse();
      }
    } else {
      CreateAlertBasedOnPlayerStatus(*PlayerHands[0]);
      PlayerCurrentHandIndex = 1;
    }
    return;
  }
  CreateAlertBasedOnPlayerStatus(*PlayerHands[0]);
  // In single player the finished hand ends the round at once; at a shared table other seats may
  // still have to play, so only this turn ends.
  if (core::AtSinglePlayerTable()) {
    if (manager != nullptr) {
      manager->RoundFinished();
    }
  } else {
    YourTurnIsOver();
  }
}

void CardPlayer::UpdateCardValueText() {
  if (PlayercardHolder* hand = CurrentHand()) {
    hand->ShowPlayerCardVal();
  }
}

// --- The dealer's drawing loop -------------------------------------------------------

void CardPlayer::TurnAndCheckStatus() {
  // Turns up the last card of the hand and judges the hand again. If that card already lies face
  // up nothing happens, so a repeated call does no harm.
  PlayercardHolder* hand = CurrentHand();
  if (hand == nullptr || hand->CardsGot.empty()) {
    return;
  }
  Card* last = hand->CardsGot.back().Get();
  BlackJackLogic* rules = engine::Present(BlackJackLogic::Reference(), "BlackJackLogic");
  if (last != nullptr && last->CardFlipped && rules != nullptr) {
    // The card is turned before the rules look at it, as a face-down card counts 0.
    last->flipCard(false);
    hand->HandStatus = rules->BustedorNotResult(last, *hand).PlayerResultStatus;
    UpdateCardValueText();
  }
}

// The hidden card is shown in either case; drawing goes on only while some player is still in the
// round.
void CardPlayer::CheckCardAndCreateCard(bool AllPlayersBusted) {
  TurnAndCheckStatus();
  if (AllPlayersBusted) {
    InteruptCardPlacing();
  } else {
    PlaceMultipleCards();
  }
}

void CardPlayer::PlaceMultipleCards() { Invoke(&CardPlayer::CreateAnotherCard, 1.0); }

void CardPlayer::CreateAnotherCard() {
  CancelInvoke(&CardPlayer::CreateAnotherCard);
  BlackJackLogic* rules = engine::Present(BlackJackLogic::Reference(), "BlackJackLogic");
  // Missing rules are treated like a dealer who is done, so the round still reaches its result
  // instead of stopping here.
  if (rules == nullptr || rules->CheckDealerStatus(*this)) {
    InteruptCardPlacing();
  } else {
    CreateRandomCard(false);
  }
}

void CardPlayer::InteruptCardPlacing() {
  if (MyPlayerType != core::PlayerType::Dealer) {
    return;
  }
  // A draw still waiting would otherwise add a card after the result has been worked out.
  CancelInvoke(&CardPlayer::CreateAnotherCard);
  // The spawner made this dealer and started its drawing loop.
  engine::Wired(CardSpawner::Reference(), "CardSpawner").GetFinalResult();
}

// --- Settlement and reset ------------------------------------------------------------

int CardPlayer::HandIndexOf(const PlayercardHolder& hand) const {
  // A hand that is not in the list is answered as 0, the first hand.
  auto found = std::find(PlayerHands.begin(), PlayerHands.end(), &hand);
  return found != PlayerHands.end() ? static_cast<int>(found - PlayerHands.begin()) : 0;
}

// The payout and its history note reach the store together; answers the hand's result text
// (nothing for the dealer).
std::optional<std::string> CardPlayer::PayHand(PlayerStatus status, int handIndex) {
  const bool dealer = MyPlayerType == core::PlayerType::Dealer;
  // Lives until the method returns, so it covers the payout as well as the history save further
  // down.
  const engine::StoreBatch together(GetEngine());
  const int coinsAdded = ScoreCtrl->CalculateCoinScore(status, SeatID, handIndex, MainPlayer);
  std::optional<std::string> betMoney =
      dealer ? std::optional<std::string>() : ScoreCtrl->GetReturnAmount(handIndex);
  // A shared table's history lists every seat's settlements as this phone showed them.
  if (!dealer && status != PlayerStatus::RewardGot && status != PlayerStatus::Wasted) {
    if (HandHistory* history = engine::Present(HandHistory::Reference(), "HandHistory")) {
      history->NoteSettlement(SeatID, handIndex, status, coinsAdded, betMoney);
      // Other seats' settlements are noted, but only the local player's triggers the save.
      if (MainPlayer) {
        history->SaveOpenRound();
      }
    }
  }
  return betMoney;
}

void CardPlayer::CreateAlertBasedOnPlayerStatus(PlayercardHolder& Hand) {
  Hand.MoveChipToDealer(DealerPosition);  // the insurance stake goes to the dealer
  // A copy is kept because HandStatus is rewritten further down while the later steps still need
  // the status that was settled.
  const PlayerStatus status = Hand.HandStatus;
  // Nothing is judged yet, so no chips, coins or alerts follow.
  if (status == PlayerStatus::None) {
    return;
  }
  const int handIndex = HandIndexOf(Hand);
  const bool dealer = MyPlayerType == core::PlayerType::Dealer;
  SettleChips(Hand, status);
  const std::optional<std::string> betMoney = PayHand(status, handIndex);
  const bool outcomeFollows = ShowSettlementAlerts(Hand, status, betMoney.value_or(""));

  // Cleared only after ShowSettlementAlerts, which reads the flag to leave out the push alert of
  // an insured hand.
  if (status == PlayerStatus::Push) {
    PlayerTookedInsurence = false;
  }
  if (dealer || status == PlayerStatus::Wasted) {
    return;
  }
  SetCOINBALENCE(ScoreCtrl->CoinCount);
  // Marks a hand that has been dealt with during play. RewardGot and Wasted have no case in
  // SettleChips or ShowSettlementAlerts, and PayHand writes no history note for them, so a later
  // pass does not move the chips or show the outcome again.
  switch (status) {
    case PlayerStatus::BlackJack:
    case PlayerStatus::FiveDragons:
      Hand.HandStatus = PlayerStatus::RewardGot;
      break;
    case PlayerStatus::Busted:
    case PlayerStatus::Failed:
      Hand.HandStatus = PlayerStatus::Wasted;
      break;
    default:
      break;
  }
  if (outcomeFollows && MyPlayerType == core::PlayerType::Player) {
    // "+150" leads to the win alert and "-100" to the lost one; "+0" or an unreadable amount shows
    // neither.
    if (const int sign = SignOfAmount(betMoney.value_or("")); sign != 0) {
      StartCoroutine(YouWinOrLost(sign > 0, Hand));
    }
  }
}

bool CardPlayer::ShowSettlementAlerts(PlayercardHolder& hand, PlayerStatus status,
                                      const std::string& betMoney) {
  // Shows the picture of the outcome and the amount. The answer tells the caller whether a win or
  // lost alert should follow; it is false for a push and for statuses without an outcome here.
  AlertController* alerts = AlertCtrl.Get();
  // Keeps the outcome alerts so that RemoveAlertsOf and RemoveAlerts can find them. The amount
  // alert is not kept, so those two leave it alone.
  auto keep = [this](StatusAlert* alert) {
    if (alert != nullptr) {
      AlertsGot.emplace_back(alert);
    }
  };
  auto showOutcome = [&](StatusAlert* (AlertController::*outcome)(PlayercardHolder&)) {
    if (alerts != nullptr) {
      keep((alerts->*outcome)(hand));
    }
  };
  auto showAmount = [&] {
    if (alerts != nullptr) {
      alerts->CreateAlertBetMoney(betMoney, hand.GetAlertPosition());
    }
  };
  switch (status) {
    case PlayerStatus::Push:
      if (!PlayerTookedInsurence) {
        showOutcome(&AlertController::OnPush);
      }
      return false;
    case PlayerStatus::BlackJack:
      showOutcome(&AlertController::OnBlackJack);
      break;
    case PlayerStatus::Busted:
      showOutcome(&AlertController::OnBusted);
      break;
    case PlayerStatus::FiveDragons:
      showOutcome(&AlertController::OnFiveDragons);
      break;
    case PlayerStatus::Won:
    case PlayerStatus::Failed:
    // These have no picture of their own: the amount appears now and the win or lost alert comes
    // two seconds later.
    case PlayerStatus::Insured:
      break;
    default:
      return false;
  }
  showAmount();
  return true;
}

// Takes a weak handle because the hand can be gone after the wait, for instance when a reset
// destroys the split hand meanwhile.
engine::Routine CardPlayer::YouWinOrLost(bool status, engine::Weak<PlayercardHolder> Hand) {
  co_await engine::WaitForSeconds{2.0};
  PlayercardHolder* hand = Hand.Get();
  if (hand != nullptr) {
    // The hand's earlier outcome alert goes first, so that the win or lost alert does not lie over
    // it.
    RemoveAlertsOf(*hand);
  }
  AlertController* alerts = AlertCtrl.Get();
  if (hand == nullptr || alerts == nullptr) {
    co_return;
  }
  if (StatusAlert* alert = status ? alerts->OnWin(*hand) : alerts->OnLost(*hand)) {
    AlertsGot.emplace_back(alert);
  }
}

// An alert belongs to a hand when it is parented to the hand's object. Handles whose alert is
// already gone are dropped in the same pass.
void CardPlayer::RemoveAlertsOf(const PlayercardHolder& hand) {
  std::erase_if(AlertsGot, [&hand](const engine::Weak<StatusAlert>& handle) {
    StatusAlert* alert = handle.Get();
    if (alert == nullptr) {
      return true;
    }
    if (alert->GetGameObject().Parent() != &hand.GetGameObject()) {
      return false;
    }
    alert->SelfDestroy();
    return true;
  });
}

void CardPlayer::RemoveAlerts() {
  for (const auto& handle : AlertsGot) {
    if (StatusAlert* alert = handle.Get()) {
      alert->SelfDestroy();
    }
  }
  AlertsGot.clear();
}

// Where the hand's chips go: back to the participant when paid, to the dealer when lost.
void CardPlayer::SettleChips(PlayercardHolder& hand, PlayerStatus status) {
  // Statuses without a case, among them Insured and the settled marks RewardGot and Wasted, leave
  // the chips where they are.
  switch (status) {
    case PlayerStatus::Push:
    case PlayerStatus::Won:
    case PlayerStatus::BlackJack:
      hand.MoveChipToZone(GetPosition());
      break;
    case PlayerStatus::Busted:
    case PlayerStatus::Failed:
      hand.MoveChipToZone(DealerPosition);
      break;
    case PlayerStatus::FiveDragons:
      chipsCreator->MoveChipToZone(GetPosition());
      break;
    default:
      break;
  }
}

void CardPlayer::PlayerTookInsurance() {
  ScoreCtrl->InsurenceTaken(SeatID, MainPlayer);
  COINBalence = ScoreCtrl->CoinCount;
}

// Ends the round for this participant: sends the cards to the discard point, drops the split hand
// and clears statuses, counters, chips and bet. The first hand is reused, not made anew.
void CardPlayer::ResetAllCardsAndValues() {
  const bool sharedTable = !core::AtSinglePlayerTable();
  for (PlayercardHolder* hand : PlayerHands) {
    for (std::size_t n = 0; n < hand->CardsGot.size(); ++n) {
      Card* card = hand->CardsGot[n].Get();
      if (card == nullptr) {
        continue;
      }
      // The delays grow by card, 0.15, 0.30, 0.45 seconds and so on, so the cards leave one after
      // another.
      card->RetriveCardAnimation(0.15f * static_cast<float>(n + 1), CardFinalDestination);
      // Cards made from ids belong to no pool and have to be destroyed, after two seconds that
      // leave room for the discard move. Pooled cards must survive, as RestoreAllCards puts them
      // back in the shoe.
      if (sharedTable) {
        card->Destroy(2.0f);
      }
    }
    hand->CardsGot.clear();
  }
  RemoveAlerts();
  if (PlayerHands.size() > 1) {
    PlayercardHolder* second = PlayerHands[1];
    // Taken out of the list before the object is destroyed, so that no later loop over PlayerHands
    // reaches a dead hand.
    PlayerHands.erase(PlayerHands.begin() + 1);
    // The label lives in the canvas, not under the hand, so it goes separately.
    if (CardValueScript* label = second->CardVal.Get()) {
      GetEngine().Destroy(label->GetGameObject());
    }
    GetEngine().Destroy(second->GetGameObject());
  }
  PlayercardHolder& first = *PlayerHands.front();
  first.HandCardValue = 0;
  first.AceCount = 0;
  first.HandStatus = PlayerStatus::None;
  first.ChipsCreated.clear();
  first.InsuredChips.clear();
  PlayerBetAmount = 0;
  // These used to outlive the round: a busted split hand then made the dealer skip drawing
  // against a later round's 21, and a past insurance marked later chips and outcomes.
  AllHandsDone = false;
  BustedCount = 0;
  BlackJackCount = 0;
  DragonsCount = 0;
  PlayerTookedInsurence = false;
  for (const auto& chip : chipsCreator->ChipsCreated) {
    if (ChipScript* live = chip.Get()) {
      GetEngine().Destroy(live->GetGameObject());
    }
  }
  chipsCreator->ChipsCreated.clear();

  // A split moves the first hand aside, so it is brought back here, before its label is placed
  // over the spot where it stands.
  first.GetTransform().SetPosition(GetPosition());
  first.yesYourTurn();
  MoveLabelToCanvas(Manager(), first);
  PlayerCurrentHandIndex = 0;
  ScoreCtrl->ClearBet();
  // Comes after the value is zeroed and the index is back at 0; it refreshes the current hand's
  // label, which must be the first hand's.
  UpdateCardValueText();
  NextPlayerTurn = 0;
}

// --- Split hands ---------------------------------------------------------------------

std::array<int, 2> CardPlayer::CreateSecondHand(engine::Vector3 Player1Position,
                                                engine::Vector3 Player2Position, bool LocalUser) {
  // Holds the ids of the two new cards in drawing order: entry 0 went to the second hand, entry 1
  // to the first. Pooled cards have no id of this kind, so in single player both stay 0.
  std::array<int, 2> dealt{0, 0};
  const int firstBet = ScoreCtrl->GetBetAmount(0);
  // A split needs a single hand with at least two cards; otherwise nothing is changed and the
  // answer is {0, 0}.
  if (PlayerHands.size() > 1 || PlayerHands.front()->CardsGot.size() < 2) {
    return dealt;
  }
  PlayerManager* manager = Manager();
  PlayercardHolder& second = CreateHand("PlayerHand2");
  if (CardSpawner* spawner = engine::Present(CardSpawner::Reference(), "CardSpawner")) {
    // The bet is passed on only after CreateHand, because CreatePlayersChips refuses a hand index
    // that is not in the list yet.
    spawner->CreateChipsForOthers(0, firstBet, SeatID, 1, true);
  }
  PlayercardHolder& first = *PlayerHands.front();
  first.SetPosition(Player1Position);
  second.SetPosition(Player2Position);
  Card* moved = first.CardsGot.back().Get();
  first.CardsGot.pop_back();
  second.GetCard(moved, false);
  // Each hand now holds one card, so its total is set afresh from that card. Splitting two aces
  // gives both hands value 11 and one ace; two eights give 8 and no ace.
  for (PlayercardHolder* hand : PlayerHands) {
    const Card* remaining = hand->CardsGot.front().Get();
    hand->HandCardValue = remaining != nullptr ? remaining->CardValue : 0;
    hand->AceCount = remaining != nullptr && remaining->CardIndex == 1 ? 1 : 0;
    MoveLabelToCanvas(manager, *hand);
  }

  // The second hand gets its card first. CreateRandomCard works on the current hand, so the index
  // is set before each of the two draws.
  PlayerCurrentHandIndex = 1;
  if (const Card* card = CreateRandomCard(false)) {
    dealt[0] = card->CardIDInDeck;
  }
  PlayerCurrentHandIndex = 0;
  if (const Card* card = CreateRandomCard(false)) {
    dealt[1] = card->CardIDInDeck;
  }
  // Set once more because a first hand finished by its new card makes FinishHandDuringPlay move
  // the index to 1.
  PlayerCurrentHandIndex = 0;

  // GotStatus is read because a blackjack may already have been settled during the draw, which
  // turns HandStatus into RewardGot.
  const bool firstBlackJack = first.GotStatus == PlayerStatus::BlackJack;
  const bool secondBlackJack = second.GotStatus == PlayerStatus::BlackJack;
  if (firstBlackJack && secondBlackJack) {
    if (manager != nullptr) {
      manager->RoundFinished();
    }
  } else if (firstBlackJack) {
    // The first hand needs no more cards, so the arrow, the index and the full size go straight to
    // the second.
    ShowCurrentHandArrow(manager, second);
    PlayerCurrentHandIndex = 1;
    ChangeHands(1, 0);
    if (manager != nullptr) {
      manager->MakeAllFalse();
    }
  } else {
    ShowCurrentHandArrow(manager, first);
    ChangeHands(0, 1);
    if (secondBlackJack && manager != nullptr) {
      manager->MakeAllFalse();
    }
  }
  // The two draws may have set this to 1; left so, the next ordinary card would be taken for one
  // that finishes the hand.
  NextPlayerTurn = 0;
  // At a shared table the local player's turn is begun again after a second, with a limit on the
  // first hand after which StartHandTimer passes play to the second. A blackjack in either hand
  // skips this.
  if (LocalUser && !core::AtSinglePlayerTable() && !firstBlackJack && !secondBlackJack) {
    YourTurnIsOver();
    Invoke(&CardPlayer::StartHandTimer, HandTimerDelay);
    Invoke(&CardPlayer::TurnMaker, 1.0);
  }
  for (PlayercardHolder* hand : PlayerHands) {
    if (Card* card = hand->CardsGot.front().Get()) {
      card->ResetLocalposition();
    }
  }
  return dealt;
}

// Takes a size for each hand: 0 grows it and 1 shrinks it. (0, 1) puts the first hand in play and
// (1, 0) the second. It does nothing unless it is this seat's turn.
void CardPlayer::ChangeHands(int FirstHand, int SecondHand) {
  const CardSpawner* spawner = engine::Present(CardSpawner::Reference(), "CardSpawner");
  if (spawner == nullptr || spawner->TurnIndex != SeatID) {
    return;
  }
  CancelInvoke(&CardPlayer::HandChange);
  if (!core::AtSinglePlayerTable()) {
    ResetHandTimer();
  }
  // The two numbers also serve HandChange as indexes: after (1, 0), firstHandStatus 1 names the
  // hand being played and SecondHandStatus 0 the one waiting.
  firstHandStatus = FirstHand;
  SecondHandStatus = SecondHand;
  auto animate = [](PlayercardHolder* hand, int how) {
    if (how == 0) {
      hand->PlayAnimation(-1);  // grow back to full size
    } else if (how == 1) {
      hand->PlayAnimation(1);  // shrink
    }
  };
  animate(PlayerHands[0], FirstHand);
  if (PlayerHands.size() > 1) {
    animate(PlayerHands[1], SecondHand);
  }
  // Input is held for the two seconds of the change; HandChange gives it back.
  ChangeInteractionStatus(false);
  Invoke(&CardPlayer::HandChange, 2.0);
}

void CardPlayer::HandChange() {
  CancelInvoke(&CardPlayer::HandChange);
  ChangeInteractionStatus(true);
  // The casts turn a negative value into a huge one, so the size tests below also keep it away
  // from the list.
  const auto waiting = static_cast<std::size_t>(SecondHandStatus);
  const auto played = static_cast<std::size_t>(firstHandStatus);
  if (waiting < PlayerHands.size()) {
    PlayerHands[waiting]->NotYourTurn();
  }
  if (played < PlayerHands.size()) {
    PlayerHands[played]->yesYourTurn();
  }
}

void CardPlayer::ResetHands() {
  if (!core::AtSinglePlayerTable()) {
    return;
  }
  for (PlayercardHolder* hand : PlayerHands) {
    // Only hands that were shrunk are grown again; one already at full size is left as it is.
    if (!hand->BigHand) {
      hand->PlayAnimation(-1);
    }
  }
}

// The time for the first hand has run out: play moves to the second hand and a new turn starts a
// second later. If play is already there, nothing happens.
void CardPlayer::StartHandTimer() {
  CancelInvoke(&CardPlayer::StartHandTimer);
  if (PlayerCurrentHandIndex != 0) {
    return;
  }
  PlayerCurrentHandIndex = 1;
  ChangeHands(1, 0);
  Invoke(&CardPlayer::TurnMaker, 1.0);
}

void CardPlayer::TurnMaker() {
  // More than one request can be waiting, since StartHandTimer asks for a turn both through
  // ChangeHands and by itself. Cancelling here leaves a single restart.
  CancelInvoke(&CardPlayer::TurnMaker);
  // Ending the turn before starting it again stops the ring and the old window, so both begin anew
  // for the hand now in play.
  YourTurnIsOver();
  YourTurn();
}

// Despite its effect on the turn, the first hand's limit is not started again here: it is
// cancelled, and only a fresh turn is requested.
void CardPlayer::ResetHandTimer() {
  Invoke(&CardPlayer::TurnMaker, 1.0);
  CancelInvoke(&CardPlayer::StartHandTimer);
}

// Stops the two split-hand timers; the HandChange and CloseOwnTurn calls are not touched.
void CardPlayer::CancelAlTimers() {
  CancelInvoke(&CardPlayer::StartHandTimer);
  CancelInvoke(&CardPlayer::TurnMaker);
}

// As in ChangeHands, 0 stands for the hand in play. It only ever shows labels: any other number
// leaves that hand's label as it was, and hiding is left to SetCardValStatusTo.
void CardPlayer::ToggleCardValLabel(int FirStatus, int SecStatus) {
  auto show = [this](std::size_t index) {
    if (index < PlayerHands.size()) {
      if (CardValueScript* label = PlayerHands[index]->CardVal.Get()) {
        label->GetGameObject().SetActive(true);
      }
    }
  };
  if (FirStatus == 0) {
    show(0);
  }
  if (SecStatus == 0) {
    show(1);
  }
}

void CardPlayer::SetCardValStatusTo(bool status) {
  for (PlayercardHolder* hand : PlayerHands) {
    if (CardValueScript* label = hand->CardVal.Get()) {
      label->GetGameObject().SetActive(status);
    }
  }
}

}  // namespace table

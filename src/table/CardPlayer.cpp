#include "table/CardPlayer.h"

#include "core/GameData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "table/BlackJackLogic.h"
#include "table/Card.h"
#include "table/CardManager.h"
#include "table/CardSpawner.h"
#include "table/HandHistory.h"
#include "table/PlayerManager.h"
#include "table/PlayercardHolder.h"
#include "table/ScoreController.h"

#include <algorithm>
#include <cstdlib>

namespace table {

using core::PlayerStatus;

void CardPlayer::Awake() {
  ScoreCtrl = GetGameObject().GetComponent<ScoreController>();
  if (ScoreCtrl == nullptr) {
    ScoreCtrl = &GetGameObject().AddComponent<ScoreController>();
  }
  PlayercardHolder& first = CreateHand("PlayerHand1");
  first.GetTransform().SetPosition(GetPosition());
  PlayerCurrentHandIndex = 0;
}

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
  if (CardSpawner* spawner = CardSpawner::Reference(); spawner != nullptr) {
    if (CardPlayer* dealer = spawner->CardDealer.Get(); dealer != nullptr) {
      DealerPosition = dealer->PlayerHands.front()->GetPosition();
    }
  }
  if (CardManager* deck = CardManager::Reference(); deck != nullptr) {
    if (engine::GameObject* discard = deck->CardDeathTransfrom.Get(); discard != nullptr) {
      CardFinalDestination = discard->GetTransform().Position();
    }
  }
}

// --- Identity and balance ------------------------------------------------------------

void CardPlayer::SetUserInfo(const std::string& ImageUrl, const std::string& pName,
                             int CoinBalence, int TotalGames, bool localPlayer,
                             int PlayerSeatID, int TotalWin) {
  using core::GameData;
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
    PlayerPicture = GetAvatar(digit >= '0' && digit <= '9' ? digit - '0' : 0);
  }
}

engine::SpriteRef CardPlayer::GetAvatar(int AvatIndex) {
  const int count = static_cast<int>(Avatars.size());
  if (count == 0) {
    return nullptr;
  }
  if (AvatIndex < 0 || AvatIndex > count) {
    // A stored number beyond the list would select nothing; pick afresh instead.
    engine::Log().warn("avatar {} is not one of the {} avatars; choosing one at random",
                       AvatIndex, count);
    AvatIndex = 0;
  }
  if (AvatIndex == 0) {
    const int pick = GetEngine().CosmeticRandom().Range(0, count);
    GetEngine().Preferences().SetInt("AVTINDEX", pick + 1);
    return Avatars[static_cast<std::size_t>(pick)];
  }
  return Avatars[static_cast<std::size_t>(AvatIndex - 1)];
}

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

void CardPlayer::YourTurn() { ChangeInputState(true); }

void CardPlayer::YourTurnIsOver() { ChangeInputState(false); }

void CardPlayer::ChangeInputState(bool status) {
  if (!MainPlayer) {
    return;
  }
  if (PlayerManager* manager = PlayerManager::Reference(); manager != nullptr) {
    manager->ChangePlayerInputState(status, SeatID);
  }
}

// --- Cards ---------------------------------------------------------------------------

PlayercardHolder* CardPlayer::CurrentHand() const {
  const auto index = static_cast<std::size_t>(PlayerCurrentHandIndex);
  return index < PlayerHands.size() ? PlayerHands[index] : nullptr;
}

engine::GameObject* CardPlayer::GetTheParent() const {
  PlayercardHolder* hand = CurrentHand();
  return hand != nullptr ? &hand->GetGameObject() : nullptr;
}

Card* CardPlayer::CreateCard(bool FlipStatus) {
  CardManager* deck = CardManager::Reference();
  if (deck == nullptr) {
    engine::Log().error("no card source at this table");
    return nullptr;
  }
  Card* card = nullptr;
  if (core::GameData::CurrentGameType == core::GameType::SinglePlayer) {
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
  if (FlipStatus) {
    card->flipCard(true);
  }
  card->Setparent(GetTheParent());
  return card;
}

Card* CardPlayer::CreateRandomCard(bool flipStatus) {
  PlayercardHolder* hand = CurrentHand();
  Card* card = hand != nullptr ? CreateCard(flipStatus) : nullptr;
  if (card == nullptr) {
    return nullptr;
  }
  hand->GetCard(card, true);
  const PlayerStatus status =
      BlackJackLogic::Reference()->BustedorNotResult(card, *hand).PlayerResultStatus;
  hand->HandStatus = status;
  hand->GotStatus = status;
  CountFinishingStatus(status);
  UpdateCardValueText();
  if (NextPlayerTurn == 1 && MyPlayerType == core::PlayerType::Player) {
    FinishHandDuringPlay();
  }
  return card;
}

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
  const int threshold = PlayerHands.size() == 2 ? 1 : 0;
  if (BustedCount > threshold || BlackJackCount > threshold || DragonsCount > threshold) {
    BustedCount = 0;
    BlackJackCount = 0;
    DragonsCount = 0;
    AllHandsDone = true;
  }
  PlayerManager* manager = PlayerManager::Reference();
  if (PlayerHands.size() == 2) {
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
  if (core::GameData::CurrentGameType == core::GameType::SinglePlayer) {
    if (manager != nullptr) {
      manager->RoundFinished();
    }
  } else {
    YourTurnIsOver();
  }
}

void CardPlayer::UpdateCardValueText() {
  if (PlayercardHolder* hand = CurrentHand(); hand != nullptr) {
    hand->ShowPlayerCardVal();
  }
}

// --- The dealer's drawing loop -------------------------------------------------------

void CardPlayer::TurnAndCheckStatus() {
  PlayercardHolder* hand = CurrentHand();
  if (hand == nullptr || hand->CardsGot.empty()) {
    return;
  }
  Card* last = hand->CardsGot.back().Get();
  if (last != nullptr && last->CardFlipped) {
    last->flipCard(false);
    hand->HandStatus = BlackJackLogic::Reference()->BustedorNotResult(last, *hand).PlayerResultStatus;
    UpdateCardValueText();
  }
}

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
  if (BlackJackLogic::Reference()->CheckDealerStatus(*this)) {
    InteruptCardPlacing();
  } else {
    CreateRandomCard(false);
  }
}

void CardPlayer::InteruptCardPlacing() {
  if (MyPlayerType != core::PlayerType::Dealer) {
    return;
  }
  CancelInvoke(&CardPlayer::CreateAnotherCard);
  if (CardSpawner* spawner = CardSpawner::Reference(); spawner != nullptr) {
    spawner->GetFinalResult();
  }
}

// --- Settlement and reset ------------------------------------------------------------

int CardPlayer::HandIndexOf(const PlayercardHolder& hand) const {
  auto found = std::find(PlayerHands.begin(), PlayerHands.end(), &hand);
  return found != PlayerHands.end() ? static_cast<int>(found - PlayerHands.begin()) : 0;
}

void CardPlayer::CreateAlertBasedOnPlayerStatus(PlayercardHolder& Hand) {
  const PlayerStatus status = Hand.HandStatus;
  if (status == PlayerStatus::None) {
    return;
  }
  const int handIndex = HandIndexOf(Hand);
  const bool dealer = MyPlayerType == core::PlayerType::Dealer;
  const int coinsAdded = ScoreCtrl->CalculateCoinScore(status, SeatID, handIndex, MainPlayer);
  const std::optional<std::string> betMoney =
      dealer ? std::optional<std::string>() : ScoreCtrl->GetReturnAmount(handIndex);

  if (status == PlayerStatus::Push) {
    PlayerTookedInsurence = false;
  }
  if (MainPlayer && status != PlayerStatus::RewardGot && status != PlayerStatus::Wasted) {
    if (HandHistory* history = HandHistory::Reference(); history != nullptr) {
      history->NoteSettlement(SeatID, handIndex, status, coinsAdded, betMoney);
    }
  }
  if (dealer || status == PlayerStatus::Wasted) {
    return;
  }
  SetCOINBALENCE(ScoreCtrl->CoinCount);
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
}

void CardPlayer::PlayerTookInsurance() {
  ScoreCtrl->InsurenceTaken(SeatID, MainPlayer);
  COINBalence = ScoreCtrl->CoinCount;
}

void CardPlayer::ResetAllCardsAndValues() {
  const bool sharedTable = core::GameData::CurrentGameType != core::GameType::SinglePlayer;
  for (PlayercardHolder* hand : PlayerHands) {
    for (std::size_t n = 0; n < hand->CardsGot.size(); ++n) {
      Card* card = hand->CardsGot[n].Get();
      if (card == nullptr) {
        continue;
      }
      card->RetriveCardAnimation(0.15f * static_cast<float>(n + 1), CardFinalDestination);
      if (sharedTable) {
        card->Destroy(2.0f);
      }
    }
    hand->CardsGot.clear();
  }
  if (PlayerHands.size() > 1) {
    PlayercardHolder* second = PlayerHands[1];
    PlayerHands.erase(PlayerHands.begin() + 1);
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

  first.GetTransform().SetPosition(GetPosition());
  first.yesYourTurn();
  PlayerCurrentHandIndex = 0;
  ScoreCtrl->ClearBet();
  UpdateCardValueText();
  NextPlayerTurn = 0;
}

}  // namespace table

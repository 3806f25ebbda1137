#include "table/PlayerManager.h"

#include "core/GameData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "table/CardPlayer.h"
#include "table/CardSpawner.h"
#include "table/PlayercardHolder.h"

namespace table {

using core::GameData;
using core::GameType;

PlayerManager* PlayerManager::Reference() {
  return engine::Engine::Current().SceneReference<PlayerManager>();
}

void PlayerManager::Start() { StartCoroutine(TableStartRoutine()); }

engine::Routine PlayerManager::TableStartRoutine() {
  const std::string& scene = GetEngine().ActiveSceneName();
  if (scene == "BlackJackMultiplayer") {
    ChangePlayerInputState(false, -1);
    GameData::CurrentGameType = GameType::Multiplayer;
  } else if (scene == "BlackJackSinglePlayer") {
    ChangePlayerInputState(false, -1);
    GameData::CurrentGameType = GameType::SinglePlayer;
    CardSpawner* spawner = CardSpawner::Reference();
    if (spawner != nullptr) {
      if (CardPlayer* player = CreatePlayer(spawner->GetSeatPosition(2)); player != nullptr) {
        player->SetUserInfo(GameData::ImgUrl.value_or(""), GameData::PlayerName.value_or(""),
                            GameData::PlayerBalence, GameData::NumberofGamesPlayed, false, 2,
                            GameData::PlayerWonCount);
        spawner->AllPlayers[2] = *player;
        player->SeatID = 2;
      }
    }
  }
  Doublers = false;
  co_await engine::WaitForSeconds{1.0};
  engine::PreferenceStore& preferences = GetEngine().Preferences();
  if (!preferences.HasKey("UserPlayed")) {
    preferences.SetInt("UserPlayed", 1);
  }
}

CardPlayer* PlayerManager::CreatePlayer(engine::Vector3 PlayerPose) {
  CardSpawner* spawner = CardSpawner::Reference();
  if (spawner == nullptr) {
    return nullptr;
  }
  CardPlayer* player = spawner->CreatePlayer(PlayerPose);
  SetUpOurPlayer(*player);
  return player;
}

void PlayerManager::SetUpOurPlayer(CardPlayer& player) {
  player.MainPlayer = true;
  OurPlayer = player;
}

// --- Controls ------------------------------------------------------------------------

void PlayerManager::ChangePlayerInputState(bool status, int SeatID) {
  if (!status) {
    controlsOffered_ = false;
    return;
  }
  CardPlayer* player = OurPlayer.Get();
  if (player != nullptr && SeatID == player->SeatID) {
    controlsOffered_ = true;
  }
}

void PlayerManager::StartFirstPlayerTurn() {
  CardPlayer* player = OurPlayer.Get();
  if (player == nullptr) {
    return;
  }
  if (player->NextPlayerTurn != 1) {
    player->ChangeInputState(true);
  } else if (player->PlayerHands.size() == 2) {
    player->PlayerCurrentHandIndex = 1;
  }
}

// --- Insurance -----------------------------------------------------------------------

void PlayerManager::TriggerInsurence(bool BjStatus) {
  CardPlayer* player = OurPlayer.Get();
  const PlayercardHolder* hand = player != nullptr ? player->CurrentHand() : nullptr;
  if (hand != nullptr && hand->GotStatus == core::PlayerStatus::BlackJack) {
    // That blackjack already ended the turn during the deal: no question.
    insuranceQuestion_.reset();
    if (GameData::CurrentGameType != GameType::SinglePlayer) {
      PlayerRejectInsurence(BjStatus);
    }
    return;
  }
  insuranceQuestion_ = BjStatus;
}

void PlayerManager::PlayerRejectInsurence(bool BjStatus) {
  insuranceQuestion_.reset();
  if (GameData::CurrentGameType != GameType::SinglePlayer) {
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
  if (GameData::CurrentGameType == GameType::SinglePlayer) {
    if (CardSpawner* spawner = CardSpawner::Reference(); spawner != nullptr) {
      spawner->OnPlayersMoveFinished();
    }
  }
}

void PlayerManager::restartingGame() { Invoke(&PlayerManager::Restart, 1.0); }

void PlayerManager::Restart() { CancelInvoke(&PlayerManager::Restart); }

void PlayerManager::AmountIsLowInSinglePlayer() {
  Invoke(&PlayerManager::InvokeLowAmount, 1.0);
}

void PlayerManager::InvokeLowAmount() {
  CancelInvoke(&PlayerManager::InvokeLowAmount);
  if (CardSpawner* spawner = CardSpawner::Reference(); spawner != nullptr) {
    if (engine::GameObject* blocker = spawner->blockCoinImg.Get(); blocker != nullptr) {
      blocker->SetActive(false);
    }
  }
}

void PlayerManager::MakeAllFalse() {
  Doublers = false;
  Standers = false;
  Hitters = false;
}

}  // namespace table

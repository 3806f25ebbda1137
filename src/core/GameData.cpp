/*
 * Puts the process-wide game state back to its starting values by plain assignment, field by
 * field. The values repeat the header's initialisers, so a new field or changed default must be
 * entered here too, or state leaks between runs.
 */
#include "core/GameData.h"

namespace core {

void GameData::ResetToInitialValues() {
  CurrentGameType = GameType::SinglePlayer;
  GamePlayWIthWifi = false;
  IsServer = false;
  CurrentPlayerType = PlayerType::None;
  CurrentGameStatus = GameStatus::None;
  SelectedLevelData = {};
  PlayerBalence = 0;
  NumberofGamesPlayed = 0;
  PlayerWonCount = 0;
  GamePlayerLevel = 0;
  LevelRate = 50;
  PlayerName.reset();
  ImgUrl.reset();
  PlayerPhoto.reset();
  DailyBonus = 0;
  FacebookStarted = false;
  InvitationStatus = 0;
  PrivateRoomID.clear();
  PrivateRoomStatus = false;
  DiamondCount = 0;
  PlayerCardValue = 0;
  PlayerCardCount = 0;
  CurrentDealerStatus = DealerStatus::None;
  CurrentLevelType = LevelType::None;
  PlayerTurnTime = 5;
  GoogleStarted = false;
  RoomID = 0;
  AdNvideoFocusOut = false;
  MainMenuOpenedBefore = false;
}

}  // namespace core

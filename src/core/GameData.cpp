#include "core/GameData.h"

namespace core {

GameData::Values GameData::Capture() {
  return {CurrentGameType,
          GamePlayWIthWifi,
          IsServer,
          CurrentPlayerType,
          CurrentGameStatus,
          SelectedLevelData,
          PlayerBalence,
          NumberofGamesPlayed,
          PlayerWonCount,
          GamePlayerLevel,
          LevelRate,
          PlayerName,
          ImgUrl,
          PlayerPhoto,
          DailyBonus,
          FacebookStarted,
          InvitationStatus,
          PrivateRoomID,
          PrivateRoomStatus,
          DiamondCount,
          PlayerCardValue,
          PlayerCardCount,
          CurrentDealerStatus,
          CurrentLevelType,
          PlayerTurnTime,
          GoogleStarted,
          RoomID,
          AdNvideoFocusOut,
          MainMenuOpenedBefore};
}

void GameData::Restore(const Values& values) {
  CurrentGameType = values.CurrentGameType;
  GamePlayWIthWifi = values.GamePlayWIthWifi;
  IsServer = values.IsServer;
  CurrentPlayerType = values.CurrentPlayerType;
  CurrentGameStatus = values.CurrentGameStatus;
  SelectedLevelData = values.SelectedLevelData;
  PlayerBalence = values.PlayerBalence;
  NumberofGamesPlayed = values.NumberofGamesPlayed;
  PlayerWonCount = values.PlayerWonCount;
  GamePlayerLevel = values.GamePlayerLevel;
  LevelRate = values.LevelRate;
  PlayerName = values.PlayerName;
  ImgUrl = values.ImgUrl;
  PlayerPhoto = values.PlayerPhoto;
  DailyBonus = values.DailyBonus;
  FacebookStarted = values.FacebookStarted;
  InvitationStatus = values.InvitationStatus;
  PrivateRoomID = values.PrivateRoomID;
  PrivateRoomStatus = values.PrivateRoomStatus;
  DiamondCount = values.DiamondCount;
  PlayerCardValue = values.PlayerCardValue;
  PlayerCardCount = values.PlayerCardCount;
  CurrentDealerStatus = values.CurrentDealerStatus;
  CurrentLevelType = values.CurrentLevelType;
  PlayerTurnTime = values.PlayerTurnTime;
  GoogleStarted = values.GoogleStarted;
  RoomID = values.RoomID;
  AdNvideoFocusOut = values.AdNvideoFocusOut;
  MainMenuOpenedBefore = values.MainMenuOpenedBefore;
}

void GameData::ResetToInitialValues() { Restore(Values{}); }

}  // namespace core

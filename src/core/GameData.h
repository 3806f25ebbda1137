// The state that every scene of one run shares: game mode, table limits, the local
// player's identity, balance and counters, the deal cursor and the private-room markers.
// Process-wide, read and written directly; never stored by itself: whatever must outlive
// the run is also written to the preference store by the code that changes it.
#pragma once

#include "core/GameEnums.h"
#include "core/GameRecords.h"
#include "engine/Sprite.h"

#include <optional>
#include <string>

namespace core {

struct GameData {
  static inline GameType CurrentGameType = GameType::SinglePlayer;
  static inline bool GamePlayWIthWifi = false;
  static inline bool IsServer = false;
  static inline PlayerType CurrentPlayerType = PlayerType::None;  // the deal cursor
  static inline GameStatus CurrentGameStatus = GameStatus::None;
  static inline LevelData SelectedLevelData{};
  static inline int PlayerBalence = 0;  // in-memory copy of "CoinsCount"
  static inline int NumberofGamesPlayed = 0;
  static inline int PlayerWonCount = 0;
  static inline int GamePlayerLevel = 0;
  static inline int LevelRate = 50;  // hands per player level
  static inline std::optional<std::string> PlayerName;
  static inline std::optional<std::string> ImgUrl;  // a download address or a one-digit avatar
  static inline engine::SpriteRef PlayerPhoto;      // null: no value
  static inline int DailyBonus = 0;
  static inline bool FacebookStarted = false;
  static inline int InvitationStatus = 0;
  static inline std::string PrivateRoomID;
  static inline bool PrivateRoomStatus = false;
  static inline int DiamondCount = 0;
  // The main menu has opened once in this run: only its first opening starts single play
  // by itself, so a player who comes back to the menu can use it.
  static inline bool MainMenuOpenedBefore = false;

  // Declared and initialised; nothing reads or writes them afterwards.
  static inline int PlayerCardValue = 0;
  static inline int PlayerCardCount = 0;
  static inline DealerStatus CurrentDealerStatus = DealerStatus::None;
  static inline LevelType CurrentLevelType = LevelType::None;
  static inline int PlayerTurnTime = 5;
  static inline bool GoogleStarted = false;
  static inline int RoomID = 0;
  static inline bool AdNvideoFocusOut = false;

  // Every field above, as one value: several tables in one process (phones of a practice
  // room, the simulator's shared tables) each keep their own and swap it in while they run.
  struct Values {
    GameType CurrentGameType = GameType::SinglePlayer;
    bool GamePlayWIthWifi = false;
    bool IsServer = false;
    PlayerType CurrentPlayerType = PlayerType::None;
    GameStatus CurrentGameStatus = GameStatus::None;
    LevelData SelectedLevelData{};
    int PlayerBalence = 0;
    int NumberofGamesPlayed = 0;
    int PlayerWonCount = 0;
    int GamePlayerLevel = 0;
    int LevelRate = 50;
    std::optional<std::string> PlayerName;
    std::optional<std::string> ImgUrl;
    engine::SpriteRef PlayerPhoto;
    int DailyBonus = 0;
    bool FacebookStarted = false;
    int InvitationStatus = 0;
    std::string PrivateRoomID;
    bool PrivateRoomStatus = false;
    int DiamondCount = 0;
    int PlayerCardValue = 0;
    int PlayerCardCount = 0;
    DealerStatus CurrentDealerStatus = DealerStatus::None;
    LevelType CurrentLevelType = LevelType::None;
    int PlayerTurnTime = 5;
    bool GoogleStarted = false;
    int RoomID = 0;
    bool AdNvideoFocusOut = false;
    bool MainMenuOpenedBefore = false;
  };
  static Values Capture();
  static void Restore(const Values& values);

  // Puts every field back to its initial value, as at the start of a run (for tests and
  // for the simulator, which play many runs in one process).
  static void ResetToInitialValues();
};

// Whether this run plays at the single-player table rather than at a shared one: the one
// test of the game mode that the table's rules branch on.
inline bool AtSinglePlayerTable() { return GameData::CurrentGameType == GameType::SinglePlayer; }

}  // namespace core

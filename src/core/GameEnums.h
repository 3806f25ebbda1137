// The game's enumerations. Their numbers are part of the contract: statuses and types are
// compared as integers, written into records and, for ChipType, used as coin amounts.
// EnumName gives each member's name as the game writes it in object names and records.
#pragma once

#include <string_view>

namespace core {

enum class GameType : int { None = 0, SinglePlayer = 1, Multiplayer = 2 };

enum class PlayerType : int { None = 0, Dealer = 1, Player = 2, SecondPlayer = 3 };

// Suits; the order fixes the card ids: id = (suit - 1) * 13 + rank.
enum class TypeofCard : int { None = 0, Ispade = 1, Claver = 2, Diamond = 3, Heart = 4 };

// The status of one hand.
enum class PlayerStatus : int {
  None = 0,  // open (for the dealer also a standing total of 17 to 20)
  Push = 1,
  Won = 2,
  BlackJack = 3,
  Busted = 4,
  Failed = 5,
  PlayerCardDoubled = 6,  // declared; never assigned
  TwentyOne = 7,
  FiveDragons = 8,
  RewardGot = 9,  // a blackjack or five-card hand already paid during play
  Wasted = 10,    // a busted or lost hand already settled
  Insured = 11,
};

// Same numbers as PlayerStatus for the same outcome; only None is ever stored.
enum class DealerStatus : int {
  None = 0,
  Busted = 4,
  Push = 1,
  Won = 2,
  BlackJack = 3,
  Failed = 5
};

enum class GameStatus : int {
  None = 0,
  GameInitiated = 1,
  BettingStarted = 2,
  BettingFinished = 3,
  ReadyForDeal = 4,
  AssemblingCards = 5,
  AssemblingFinished = 6,
  GameStart = 7,
  GameEnd = 8,
};

// A chip denomination; the number is its face value in coins.
enum class ChipType : int {
  None = 0,
  Ten = 10,
  Fifty = 50,
  Hundred = 100,
  FiveHundred = 500,
  OneThousand = 1000,
  FiveThousand = 5000,
  TenThousand = 10000,
  HundredThousand = 100000,
  OneMillion = 1000000,
};

enum class LevelType : int { None = 0, Novice = 1, Amature = 2, Junior = 3, Senior = 4, VIP = 5 };

enum class PopupButtonType : int { No = 0, Yes = 1 };

std::string_view EnumName(GameType value);
std::string_view EnumName(PlayerType value);
std::string_view EnumName(TypeofCard value);
std::string_view EnumName(PlayerStatus value);
std::string_view EnumName(ChipType value);
std::string_view EnumName(LevelType value);

}  // namespace core

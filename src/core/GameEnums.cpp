/*
 * Maps enumeration values to fixed names, with one overload per enumeration chosen by the
 * argument's type. The views returned point at string literals, so they stay valid for the whole
 * run and need no copy. The switches have no default case, which lets a compiler that checks enum
 * switches report a member added without a name.
 */
#include "core/GameEnums.h"

namespace core {

std::string_view EnumName(GameType value) {
  switch (value) {
    case GameType::None:
      return "None";
    case GameType::SinglePlayer:
      return "SinglePlayer";
    case GameType::Multiplayer:
      return "Multiplayer";
  }
  // Reached only by a number that matches no member, such as 3 cast to GameType; the caller then
  // gets an empty name, not an error.
  return "";
}

std::string_view EnumName(PlayerType value) {
  switch (value) {
    case PlayerType::None:
      return "None";
    case PlayerType::Dealer:
      return "Dealer";
    case PlayerType::Player:
      return "Player";
    case PlayerType::SecondPlayer:
      return "SecondPlayer";
  }
  return "";
}

// The spellings equal the member names exactly; correcting one would change the object names and
// records built from it.
std::string_view EnumName(TypeofCard value) {
  switch (value) {
    case TypeofCard::None:
      return "None";
    case TypeofCard::Ispade:
      return "Ispade";
    case TypeofCard::Claver:
      return "Claver";
    case TypeofCard::Diamond:
      return "Diamond";
    case TypeofCard::Heart:
      return "Heart";
  }
  return "";
}

std::string_view EnumName(PlayerStatus value) {
  switch (value) {
    case PlayerStatus::None:
      return "None";
    case PlayerStatus::Push:
      return "Push";
    case PlayerStatus::Won:
      return "Won";
    case PlayerStatus::BlackJack:
      return "BlackJack";
    case PlayerStatus::Busted:
      return "Busted";
    case PlayerStatus::Failed:
      return "Failed";
    case PlayerStatus::PlayerCardDoubled:
      return "PlayerCardDoubled";
    case PlayerStatus::TwentyOne:
      return "TwentyOne";
    case PlayerStatus::FiveDragons:
      return "FiveDragons";
    case PlayerStatus::RewardGot:
      return "RewardGot";
    case PlayerStatus::Wasted:
      return "Wasted";
    case PlayerStatus::Insured:
      return "Insured";
  }
  return "";
}

// Works on exact denominations, not on amounts in general: 500 cast to ChipType gives
// "FiveHundred", while 600 matches no case and gives the empty name.
std::string_view EnumName(ChipType value) {
  switch (value) {
    case ChipType::None:
      return "None";
    case ChipType::Ten:
      return "Ten";
    case ChipType::Fifty:
      return "Fifty";
    case ChipType::Hundred:
      return "Hundred";
    case ChipType::FiveHundred:
      return "FiveHundred";
    case ChipType::OneThousand:
      return "OneThousand";
    case ChipType::FiveThousand:
      return "FiveThousand";
    case ChipType::TenThousand:
      return "TenThousand";
    case ChipType::HundredThousand:
      return "HundredThousand";
    case ChipType::OneMillion:
      return "OneMillion";
  }
  return "";
}

std::string_view EnumName(LevelType value) {
  switch (value) {
    case LevelType::None:
      return "None";
    case LevelType::Novice:
      return "Novice";
    case LevelType::Amature:
      return "Amature";
    case LevelType::Junior:
      return "Junior";
    case LevelType::Senior:
      return "Senior";
    case LevelType::VIP:
      return "VIP";
  }
  return "";
}

}  // namespace core

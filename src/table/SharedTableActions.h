// What the local player does at a shared table, as the table reports it to whoever carries
// it to the other players (the dispatcher of the multiplayer scene). The table calls these
// after it has shown the action itself; it never waits for an answer here. Absent at a
// single-player table.
#pragma once

#include "engine/Component.h"

#include <string>
#include <vector>

namespace table {

class SharedTableActions : public engine::Component {
 public:
  virtual void OnPlayerSit(int SeatID) = 0;
  virtual void OnPlayerBet(int BetAmount, int PlayerBalence) = 0;
  // `Action` is "hit0", "hit1" or "hit2"; `TurnStatus` 1 when the card finished the hand.
  virtual void OnPlayerHit(const std::string& Action, int CardIdInDeck, int TurnStatus) = 0;
  virtual void OnPlayerSplit(int Card1, int Card2) = 0;
  virtual void OnPlayerDouble(const std::string& Action, int CardIdInDeck) = 0;
  virtual void OnPlayerStand() = 0;
  virtual void OnPlayerStand(int HandIndex) = 0;
  virtual void SendInsurenceStatus(int insureSatus) = 0;
  virtual void PlayerStood() = 0;
  virtual void SendBalance(int Balance) = 0;
  virtual void SendEmotion(int pageID, int EmoID, int SeatID) = 0;
  virtual void SendChat(const std::string& ChatContent) = 0;
  virtual void SendGift(int SeatID, int ReciverId, int GiftID) = 0;
};

// One seated player as a phone learns of it on entering a room.
struct SeatedPlayer {
  int SeatId = 0;
  std::string Name{};
  int ChipCount = 0;  // the bet on the table this round
  int coinBalence = 0;
  std::string ProfileImageUrl{};
  std::vector<int> CardIndexs{};
  std::vector<int> CardIndexs1{};
  std::vector<int> CardIndexs2{};
  int TotalGames = 0;
  int TotalWin = 0;
  std::vector<int> DoubledHands{};  // hand indexes whose bet was doubled this round
  bool Insured = false;             // insurance taken this round
};

}  // namespace table

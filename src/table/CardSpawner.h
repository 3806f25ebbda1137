// Runs the rounds of one table: deals the opening cards on a fixed rhythm, decides what
// follows the deal (the insurance question or the first turn), hands the turn from seat
// to seat at a shared table, starts the dealer's move, settles every hand and books the
// local player's statistics, then clears the table 3 s later. It holds the participants
// by seat. It never judges, draws or pays cards itself.
#pragma once

#include "core/GameEnums.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/ListenerList.h"
#include "engine/PerEngine.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"
#include "table/PlayerChips.h"

#include <array>
#include <vector>

namespace table {

class AlertController;
class BetTimerContoller;
class CardManager;
class CardPlayer;
class HandHistory;
class PlayercardHolder;
class PlayerPosition;
class SeatManager;
class TurnGlow;

class CardSpawner : public engine::Component {
 public:
  static constexpr int kSeatCount = 5;

  static CardSpawner* Reference();
  // Raised after each settled hand of the local player is counted (the leaderboards listen).
  static inline const engine::PerEngine<engine::ListenerList<>> LocalHandSettled;

  engine::Template Card_Player;  // the participant template
  engine::Weak<engine::GameObject> UICanvas;
  engine::Weak<CardPlayer> CurrentPlayer;  // receives the opening deal's next card
  engine::Weak<CardPlayer> CardDealer;
  std::vector<core::ChipType> ChipsTypeSaved;  // nothing adds to it
  engine::Weak<AlertController> AlertCtrl;
  engine::Weak<engine::GameObject> DealerTransform;
  std::vector<engine::Weak<PlayerPosition>> PlayersPositions;  // entry 4 places a seatless player
  int AssembleCount = 0;  // cards dealt so far in the opening deal
  engine::Weak<SeatManager> SeatMGR;
  std::array<engine::Weak<CardPlayer>, kSeatCount> AllPlayers;  // by seat; empty seats hold none
  std::vector<engine::Weak<CardPlayer>> ActivePlayers;
  std::vector<engine::Weak<CardPlayer>> BettedPlayers;  // in seat order
  std::vector<int> EjectedPlayersID;
  engine::Weak<CardManager> CardMGR;
  engine::Weak<BetTimerContoller> BetTimer;  // the betting countdown
  engine::Weak<TurnGlow> Turn_Glow;          // points at the seat whose turn it is
  int NumberofCardsPlayerHave = 0;
  int NextPlayerArrayIndex = 0;
  float XSplitSpace = 1.4f;
  float YSplitSpace = 2.0f;
  int TurnIndex = -1;  // the seat whose turn it is; the table scene sets the start value
  bool Insurence_Status = false;
  int adCount = 10;  // hands between two plain video ads
  engine::Weak<engine::GameObject> blockCoinImg;
  bool BjStatus = false;

  void Start() override;  // hides the turn highlight; reads the remote "AdCount"

  // Round flow.
  void StartAssembleCards();
  void RepeatAssembling();
  void CreateCard(bool flipCard);
  void AssemblingFinished();
  void OnAssemblingFinished();
  void OnTurnChanged(int Turn);
  void InsurenceTimeOut();
  void OnPlayersMoveFinished();
  engine::Routine DealersFinalMove();
  void GetFinalResult();
  void ResetAll();
  // Clears the last round from the table now if its clearing is still to come: betting may
  // open first on a phone that fell behind its room, and a settled stake is no bet.
  void ResetAllIfPending();
  void ResetAllPlayersAndCards();
  void StartBettingAnim();
  void AdsOnEveryxGame();  // a plain video ad from the scene's "AdManager", if it has one
  void GiveChipsToPlayers(PlayercardHolder& Hand, CardPlayer& player);

  // Chips laid out for a participant: -1 is the dealer, 0 to 4 the seats.
  PlayerChips GetPlayerChips(int ChipValue) const;
  void CreateChipsForOthers(int PlayerBalence, int BettedChips, int SeatId, int HandIndex,
                            bool Animate);
  void CreateChipsForOtherPlayers(int PlayerBalence, int BettedChips, int SeatId, int HandIndex,
                                  bool Animate);

  // Set-up.
  CardPlayer* CreatePlayer(engine::Vector3 position);
  CardPlayer* CreateDealer(engine::Vector3 position);
  void CreateGameComponents();
  engine::Vector3 GetSeatPosition(int SeatID) const;  // where the seat's participant stands
  void LoadLevel();

  // Shared table: what the host decided and what the other players did. A seat names a
  // participant at this table; one that holds none is logged and changes nothing.
  void AddPlayerToAnArray(CardPlayer& CdPlayer);
  void DealerJoined(const std::vector<int>& dealerCards, int Turn, int GameStarted);
  void GetBettedPlayer(CardPlayer& CDPlayer, int BetAmount);
  // Another seat's accepted bet: its chips, its bet and what its balance kept.
  void OtherPlayerBet(int SeatId, int BetAmount, int balanceLeft);
  void GetDealerAndAllPlayerCardsAndInsurenceStatus(
      int InsurenceStatus, std::vector<int> CardIndexArray,
      const std::array<std::vector<int>, kSeatCount>& PlayersCardsIndexs,
      std::vector<int> GameCardIndexs, int Turn);
  void PlayerHitted(int Hand, int SeatId, int DeckCardId, int TurnOver);
  void PlayerDoubled(int Hand, int SeatId, int DeckCardId);
  void SplitPlayerCard(int SeatID, int Card1, int Card2);
  void CreateCardFromOutSide(int Hand, int SeatId, int DeckCardId);
  void GetStand(int SeatID, int HandIndex);
  void PlayerTookInsurence(int SeatId);
  void InsurenceTimeOutAndMakeTurn(int Turn);
  void PlayerStood(int SeatID);
  void AddPlayerToEject(int SeatID);
  void RemoveInactivePlayers(bool FilteredRemoval);
  void RemovePlayerAndReleaseSeat(int SeatID);
  void RemoveFromEjected(int SeatID);
  // Another player paid for a gift: its shown balance drops, unless it is below the price.
  void PayPlayer(int PayingAmount, int SeatID);

 private:
  CardPlayer* ParticipantAt(int SeatId) const;
  CardPlayer* SeatedAt(int SeatId, const char* operation) const;  // logged when empty
  void TakeFromPool(int DeckCardId);
  CardPlayer* MakeParticipant(engine::Vector3 position, core::PlayerType type);
  PlayercardHolder* DealerHand() const;
  void BookLocalStatistics(CardPlayer& player, PlayercardHolder& hand);
  void ProveRound(HandHistory* history);
};

}  // namespace table

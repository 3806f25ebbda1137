// One participant at the table, the dealer or a seated player. It owns its hands (hand 0
// always, hand 1 after a split), its money book and its statistics; it takes cards one at
// a time, has each judged by the hand rules, settles a hand the moment it ends, runs the
// dealer's drawing loop, and clears itself for the next bet. Cards are only lent to it.
#pragma once

#include "core/GameEnums.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"

#include <array>
#include <string>
#include <vector>

namespace table {

class AlertController;
class Card;
class ChipCreator;
class PlayercardHolder;
class PlayerTimerCtrl;
class ScoreController;
class StatusAlert;

class CardPlayer : public engine::Component {
 public:
  ChipCreator* chipsCreator = nullptr;   // on this object; makes and keeps the chips
  ScoreController* ScoreCtrl = nullptr;  // on this object; the authoritative balance
  std::vector<int> PredefindCards;       // shared table: card ids to deal first, in order
  core::PlayerType MyPlayerType = core::PlayerType::None;
  engine::Weak<PlayerTimerCtrl> PlayerTimeAnimation;  // the turn ring, on a child
  engine::Weak<AlertController> AlertCtrl;  // the table's; taken from the round controller
  int PlayerBetAmount = 0;                  // the bet as last booked
  engine::Template PlayerHandPref;          // every hand is made from it
  int SeatID = -1;                          // 0 to 4; -1 for the dealer
  bool MainPlayer = false;                  // this participant is the local user
  std::vector<int> OccupiedSeats;
  std::vector<engine::SpriteRef> Avatars;            // selected by a 1-based number
  std::vector<engine::Weak<StatusAlert>> AlertsGot;  // shown for this participant, on its hands
  std::vector<PlayercardHolder*> PlayerHands;        // children of this object; hand 0 always
  int NextPlayerTurn = 0;                            // 1 once the hand being played is finished
  int PlayerCurrentHandIndex = 0;
  int OldBetAmount = 0;  // the bet of the last dealt round, for Rebet
  std::string PLAYERName;
  std::string IMGUrl;   // a download address, or one digit naming a built-in avatar
  int COINBalence = 0;  // the balance as shown
  int TotalGamesPlayed = 0;
  int TotalWinning = 0;
  bool PlayerSitted = false;
  bool AllHandsDone = false;  // every hand ended during play: the dealer need not draw
  int BustedCount = 0;
  int BlackJackCount = 0;
  int DragonsCount = 0;
  engine::Vector3 DealerPosition;        // the dealer's first hand: lost chips go there
  engine::Vector3 CardFinalDestination;  // the discard point
  bool PlayerTookedInsurence = false;
  float HandTimerDelay = 6.0f;  // seconds for the first hand after a split, shared table
  int firstHandStatus = 0;
  int SecondHandStatus = 0;
  engine::SpriteRef PlayerPicture;  // what the information panel shows

  void Awake() override;
  void Start() override;

  // Identity and balance.
  void SetUserInfo(const std::string& ImageUrl, const std::string& pName, int CoinBalence,
                   int TotalGames, bool localPlayer, int PlayerSeatID, int TotalWin);
  engine::SpriteRef GetAvatar(int AvatIndex);
  void SetCOINBALENCE(int Coins);
  void SetBALANCE();
  void SetBETAMOUNT(int amount) { PlayerBetAmount = amount; }
  void UpdateWinningsAndTotalPlayCount();
  engine::Vector3 GetPosition() const;
  void SetPosition(engine::Vector3 position);

  // Turn marks and relays to the local controls (they act only for the local player).
  void YourTurn();
  void YourTurnIsOver();
  // The local player's turn window on this phone has run out: its controls go off.
  void CloseOwnTurn();
  void ChangeInputState(bool status);
  void ChangeInteractionStatus(bool status);
  void ChanageChipButtonStateIs(bool status);
  void ChangeChipInteractionstatusTo(bool status);
  void UpdateChipButtons();

  // Chips.
  void CreatePlayersChips(core::ChipType chipType, engine::Vector3 DestinationPosition,
                          int HandIndex, bool Animate);
  void TakeBackChips();
  void RemoveChips();
  void RemoveClosedPlayersChips();

  // Cards.
  Card* CreateRandomCard(bool flipStatus);
  Card* CreateCard(bool FlipStatus);
  engine::GameObject* GetTheParent() const;
  PlayercardHolder* CurrentHand() const;
  void UpdateCardValueText();
  void AddApredefinedCardIndex(int index) { PredefindCards.push_back(index); }
  void GetPredefinedCards(std::vector<int> cards) { PredefindCards = std::move(cards); }

  // The dealer's drawing loop.
  void TurnAndCheckStatus();
  void CheckCardAndCreateCard(bool AllPlayersBusted);
  void PlaceMultipleCards();
  void CreateAnotherCard();
  void InteruptCardPlacing();

  // Settlement and reset.
  void CreateAlertBasedOnPlayerStatus(PlayercardHolder& Hand);
  // Two seconds on, the hand's alerts give way to the win (true) or loss alert.
  engine::Routine YouWinOrLost(bool status, engine::Weak<PlayercardHolder> Hand);
  void PlayerTookInsurance();
  void ResetAllCardsAndValues();

  // Split hands. The result holds the deck ids of the card dealt to the new hand and of
  // the card dealt to hand 0; both 0 when there were two hands already.
  std::array<int, 2> CreateSecondHand(engine::Vector3 Player1Position,
                                      engine::Vector3 Player2Position, bool LocalUser);
  void ChangeHands(int FirstHand, int SecondHand);
  void HandChange();
  void ResetHands();
  void StartHandTimer();
  void TurnMaker();
  void ResetHandTimer();
  void CancelAlTimers();
  void ToggleCardValLabel(int FirStatus, int SecStatus);
  void SetCardValStatusTo(bool status);

 private:
  PlayercardHolder& CreateHand(const std::string& name);
  void CountFinishingStatus(core::PlayerStatus status);
  void SettleChips(PlayercardHolder& hand, core::PlayerStatus status);
  std::optional<std::string> PayHand(core::PlayerStatus status, int handIndex);
  // The settlement's alerts; true when a win or loss alert is to follow.
  bool ShowSettlementAlerts(PlayercardHolder& hand, core::PlayerStatus status,
                            const std::string& betMoney);
  void RemoveAlerts();
  // Removes the alerts over this hand only: the other hand of a split keeps its own.
  void RemoveAlertsOf(const PlayercardHolder& hand);
  void FinishHandDuringPlay();
  int HandIndexOf(const PlayercardHolder& hand) const;
};

}  // namespace table

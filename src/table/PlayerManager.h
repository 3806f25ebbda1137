// The local player's controller at the table: sets the table up when the scene starts
// (in single player it seats the player in seat 2), decides when the player's controls
// are offered, answers the insurance question, ends the player's turn and hands over to
// the dealer, and reopens betting after each round. One per table scene.
#pragma once

#include "core/GameEnums.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"
#include "table/SharedTableActions.h"

#include <optional>
#include <string>
#include <vector>

namespace presentation {
class GameAlert;
}  // namespace presentation

namespace engine {
class Text;
}  // namespace engine

namespace table {

class ArrowIndicator;
class Card;
class CardPlayer;
class CardSpawner;
class ChipsButtonsController;
class SeatManager;
class UIController;

class PlayerManager : public engine::Component {
 public:
  static PlayerManager* Reference();

  engine::Weak<CardPlayer> OurPlayer;
  engine::Weak<ChipsButtonsController> ChipsButtonCtrl;
  engine::Weak<SeatManager> SeatMGR;
  engine::Weak<UIController> UiCtrl;
  engine::Weak<presentation::GameAlert> ALert;
  engine::Weak<ArrowIndicator> Arrow;  // single player: over the hand being played after a split
  engine::Weak<engine::GameObject> CanvasTransform;    // the table's screen canvas
  engine::Weak<engine::GameObject> welcomeBonusPopup;  // shown once, on the first table visit
  engine::Weak<engine::GameObject> xmasAnimObj;        // the seasonal bonus; a tap grants it
  float XSplitSpace = 2.0f;  // single player: each hand's offset from the player after a split
  float YSplitSpace = 1.8f;  // shared table: the second hand's offset after a split
  // Seconds the local player's turn takes moves on a joining phone, so that every move
  // reaches the host before the host's own turn timer runs out; 0: until the host moves on.
  float OwnTurnWindow = 0.0f;
  // Split flags: set together by a split; each says that finishing the first hand with
  // that action moves play to the second hand.
  bool Doublers = false;
  bool Standers = false;
  bool Hitters = false;
  engine::Weak<SharedTableActions> ConnectionMGR;  // shared table: carries our actions
  engine::Weak<engine::Text> RoomIDDisplay;        // shared table: "Room N"

  void Awake() override;  // finds the current-hand arrow
  void Start() override;
  engine::Routine TableStartRoutine();
  CardPlayer* CreatePlayer(engine::Vector3 PlayerPose);
  void SetUpOurPlayer(CardPlayer& player);
  // A free seat was tapped. Only the balance is checked here: asking for the seat is the
  // shared table's business.
  void OnPlayerTrytoSit(int SeatID);

  // Bets.
  void GetClickedChipType(core::ChipType MyChipType, bool Animate);
  void PressDeal();
  void Rebet();

  // Play.
  void CreateCardByHit();
  void OnPlayerStand();
  void OnPlayerDouble();
  Card* Double();
  void SplitCards();

  // Offering the controls.
  void ChangePlayerInputState(bool status, int SeatID);
  void SetSplitButtonStatus(int SeatId, int BetAmount);
  void SetDoubleButtonStatus(int SeatId, int BetAmount);
  void ChangePlayerInputInteraction(bool status, int SeatID);
  void PlayerActiveGameStatusIs(bool status);
  void OnAssemblingStarted();
  void StartFirstPlayerTurn();
  // Whether the player's action buttons are on the screen now (Hit stands for them all).
  bool ControlsOffered() const;

  // Insurance.
  void TriggerInsurence(bool BjStatus);
  // The open question, carrying whether the dealer has blackjack; none when no question.
  std::optional<bool> InsuranceQuestion() const;
  void PlayerTookInsurence(bool BjStatus);
  void PlayerRejectInsurence(bool BjStatus);
  void PlayerTookeInsurence();
  void InsurenceTaken();

  // Round end and restart.
  void RoundFinished();
  void restartingGame();
  void Restart();
  void AmountIsLowInSinglePlayer();
  void InvokeLowAmount();
  void MakeAllFalse();

  // Shared table: entering the room, seats, and the round as the host runs it.
  void OnUserEnterTheRoom(int ROomID, const std::string& Name, int CoinCount,
                          const std::string& ProfileImageUrl,
                          const std::vector<SeatedPlayer>& PlayersProperties,
                          const std::vector<int>& dealerCards, int Turn, int GameStarted);
  void PlayerJoined(const SeatedPlayer& joined, int Turn, bool LocalPlayer);
  void GetRoomID(int RoomID);
  void UserGotSeat(int SeatIndex);
  // A seat this table shows as another's, given back to this phone while its hand is in play:
  // the player there, with its hand and stake, becomes the local one. False if there is none.
  bool TakeOverSeat(int SeatIndex);
  void ChanageSeatWithIndex(int SeatIndex);
  void OnPlayerStandUp();
  void OnPlayerLeaveSeat();
  void ResetPlayerSeats();
  engine::Vector3 GetSeatPosition(int SeatID) const;
  void StartBetting();
  void BettingCancelled();
  void InsuranceOfferEnded();  // the host closed the offer: an open question is refused
  void OnRoomClosed();
  void MulitplayerRoundFinished();
  void SendCoinBalance(int Balance);
  // The table's social messages, sent from the local player's seat; nothing at a
  // single-player table or without a seat.
  void SendEmotionIndex(int PageIndex, int EMOIndex);
  void SendChatToAll(const std::string& content);
  void SendAGift(int RecieverID, int GiftId);
  // A gift's price from the local player, in two steps. Sending sets it aside
  // (`HoldAmount`: false, nothing held, when the coins not staked or held do not cover it),
  // so that it cannot be staked before the table answers; the table's confirmation pays it
  // (`PayAmount`: the held coins are released and paid if the balance covers them, stored
  // like every change of the balance and listed with the round; false, and nothing paid, if
  // not); a refusal gives it back (`ReleaseAmount`).
  bool HoldAmount(int Amount);
  bool PayAmount(int Amount);
  void ReleaseAmount(int Amount);

  // Free coins.
  void GetChips(int FreeType);
  void XmasBonusReceived();

 private:
  CardPlayer* Player() const;
  void DealJoinedHands(CardSpawner& spawner, CardPlayer& player, const SeatedPlayer& joined,
                       int Turn);
  void ShowAlert(const std::string& text);
  void EndSplitTurn();
  void NoteAction(const char* action);
  void RefreshChipButtons();
  void MoveArrowOverSecondHand();
  SharedTableActions* Dispatcher() const;  // null at a single-player table
  int HandCode() const;                    // of the hand in play: 0 single, 1 and 2 after a split
};

}  // namespace table

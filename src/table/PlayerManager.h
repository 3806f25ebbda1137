// The local player's controller at the table: sets the table up when the scene starts
// (in single player it seats the player in seat 2), decides when the player's controls
// are offered, answers the insurance question, ends the player's turn and hands over to
// the dealer, and reopens betting after each round. One per table scene.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"

#include <optional>

namespace table {

class CardPlayer;

class PlayerManager : public engine::Component {
 public:
  static PlayerManager* Reference();

  engine::Weak<CardPlayer> OurPlayer;
  float XSplitSpace = 2.0f;  // single player: each hand's offset from the player after a split
  float YSplitSpace = 1.8f;  // shared table: the second hand's offset after a split
  // Split flags: set together by a split; each says that finishing the first hand with
  // that action moves play to the second hand.
  bool Doublers = false;
  bool Standers = false;
  bool Hitters = false;

  void Start() override;
  engine::Routine TableStartRoutine();
  CardPlayer* CreatePlayer(engine::Vector3 PlayerPose);
  void SetUpOurPlayer(CardPlayer& player);

  // Offering the controls.
  void ChangePlayerInputState(bool status, int SeatID);
  bool ControlsOffered() const { return controlsOffered_; }  // the action buttons are on
  void StartFirstPlayerTurn();

  // Insurance.
  void TriggerInsurence(bool BjStatus);
  // The open question, carrying whether the dealer has blackjack; none when no question.
  std::optional<bool> InsuranceQuestion() const { return insuranceQuestion_; }
  void PlayerRejectInsurence(bool BjStatus);

  // Round end and restart.
  void RoundFinished();
  void restartingGame();
  void Restart();
  void AmountIsLowInSinglePlayer();
  void InvokeLowAmount();
  void MakeAllFalse();

 private:
  bool controlsOffered_ = false;
  std::optional<bool> insuranceQuestion_;
};

}  // namespace table

// One hand of a participant: the record the hand rules keep (cards, total, aces still
// counted as 11, status, bet and insurance chips) and its display on the table (fanning its
// cards, its value label, its size while a split hand waits). Owned by its participant; it
// borrows its cards from the shoe for one round and never judges them itself.
#pragma once

#include "core/GameEnums.h"
#include "engine/Component.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"
#include "table/Card.h"
#include "table/CardValueScript.h"
#include "table/ChipScript.h"

#include <vector>

namespace engine {
class Animation;
}  // namespace engine

namespace table {

class PlayercardHolder : public engine::Component {
 public:
  static constexpr const char* kResizeClip = "HandResize";  // full size at 0, waiting at the end
  // The size of a split hand that is not being played: small enough to tell which hand is
  // played, large enough to read its cards.
  static constexpr float kWaitingScale = 0.75f;
  engine::Weak<CardValueScript> CardVal;  // the value label, on its own object
  int HandCardValue = 0;  // judged face-up cards, less 10 for every ace counted as 1
  core::PlayerStatus HandStatus = core::PlayerStatus::None;
  core::PlayerStatus GotStatus = core::PlayerStatus::None;  // given by the last card taken
  std::vector<engine::Weak<Card>> CardsGot;                 // in the order received
  std::vector<engine::Weak<ChipScript>> ChipsCreated;       // the bet
  std::vector<engine::Weak<ChipScript>> InsuredChips;       // the insurance, also in the bet
  int AceCount = 0;                                         // aces still counted as 11
  bool CreatedBySplit = false;
  bool SecondLookTwentyOne = false;
  engine::Vector3 HolderPose;                   // world anchor for alerts and bet texts
  engine::Animation* CardHolderAnim = nullptr;  // shrink and grow, on this object
  engine::Vector3 Padding{0.0f, 1.5f, 0.0f};    // 2D offset (z unused)
  bool BigHand = true;                          // at full size

  void Awake() override;

  void GetCard(Card* card, bool animation);
  engine::Vector3 GetCardFinalPose();  // local place of the newest card; shifts the hand
  void SetPosition(engine::Vector3 position);
  engine::Vector3 GetPosition() const;  // world
  engine::Vector3 GetHandPosition() const { return HolderPose; }
  engine::Vector3 GetAlertPosition() const { return HolderPose; }
  // Moves the value label into the screen canvas, just above where the hand stands now,
  // and makes that place the hand's anchor. The label stays there while the hand fans.
  void setCanvasParent(engine::GameObject& canvas);
  void GetChips(ChipScript* chip);
  void GetInsuredCHips(ChipScript* chip);
  // Positions in the world; each chip sets off after its own delay of 0.6 to 1 s.
  void MoveChipToZone(engine::Vector3 position);    // the bet travels; the hand keeps its chips
  void MoveChipToDealer(engine::Vector3 position);  // the insurance leaves the hand
  // Shrinks (1) or grows (-1) the hand with its clip 1 s from now; a later request made
  // before then decides the direction, and the clip plays once.
  void PlayAnimation(int AnimType);
  void PlayAnim();
  float CurrentAnimationDelay() const;  // seconds: the length of the hand's clip
  void NotYourTurn();
  void yesYourTurn();
  void ShowPlayerCardVal();

 private:
  int pendingAnimType_ = 1;  // the direction of the next PlayAnim
};

}  // namespace table

// One playing card on the table: suit, rank, blackjack value, the face-down flag, its picture
// and the two short moves that bring it from the deck into a hand and from the hand to the
// discard point. Pooled cards belong to the shoe (CardManager) and are only lent to hands;
// a card never scores itself, the hand rules do.
//
// A move goes by steps every kMoveInterval seconds of game time, each taking a share of the
// way left. The steps are not scheduled one by one: they are worked out from the move's start
// when the card is read or changed (its own members, SettleMove) and once a frame while it
// moves, in the same order and arithmetic as steps taken at their times, so the positions are
// those of a stepped move. Only the discard's arrival, which hides the card, has a call of its
// own, at the time of its last step.
#pragma once

#include "core/GameEnums.h"
#include "engine/Component.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
class Animation;
}  // namespace engine

namespace table {

class Card : public engine::Component {
 public:
  static constexpr const char* kFlipClip = "CardFlip";
  static constexpr const char* kSpriteChild = "CardSprite";

  core::TypeofCard CardType = core::TypeofCard::None;
  int CardValue = 0;     // blackjack value, 2 to 11 (an ace is 11 here)
  int CardIndex = 0;     // rank, 1 (ace) to 13 (king)
  int CardIDInDeck = 0;  // 1 to 52 for cards made from an id; pooled cards keep 0
  engine::Weak<engine::SpriteRenderer> SpRender;  // on the child "CardSprite"
  engine::SpriteRef CardBack;
  engine::SpriteRef CardFace;             // remembered so it can be shown again after the back
  bool CardFlipped = false;               // lies face down
  engine::Vector3 CardDestination;        // local to the hand: where the deal move ends
  engine::Vector3 finalDestination;       // world: where the discard move ends
  engine::Animation* CardAnim = nullptr;  // the flip, on this object
  bool AlreadyChecked = false;            // its value has been added to a hand
  engine::Vector3 CardBirthPosition;      // world: where the deal move starts

  void Awake() override;
  void Update() override;  // while a move runs: its steps due by now

  int GetCardValue() const;  // 0 while face down
  void flipCard(bool flipped);
  void CardIsFlipped();  // called by the flip clip while the card is edge-on
  void FlipCardForClients(bool flipped);
  void SetcardSprite();
  void ChageSprite(engine::SpriteRef picture);   // shows it and remembers it as the face
  void ChangeSprite(engine::SpriteRef picture);  // shows it only
  void SetCardStatusTo(bool status);
  void Setparent(engine::GameObject* parent);
  void SetCardPosition(engine::Vector3 position);  // local to the parent
  void SetCardLocalPosition(engine::Vector3 position);
  void TriggerAssemblingAnimattion(float startingLag);                  // seconds
  void RetriveCardAnimation(float delay, engine::Vector3 destination);  // seconds, world
  // Takes the steps of the running move that are due by now; whoever changes the card's
  // transform from outside calls it first.
  void SettleMove();
  bool IsMoving() const { return move_ != Move::None; }
  engine::Vector3 GetCardPosition();    // world, with the move's steps due by now
  engine::Vector3 GetCardSize() const;  // drawn picture: x width, y height, world units
  void ResetLocalposition();
  void Destroy(float delay);  // seconds

 private:
  enum class Move { None, Deal, Discard };

  static constexpr double kMoveInterval = 0.02;  // seconds between steps of a move
  static constexpr float kMoveFactor = 0.4f;     // share of the remaining way per step
  static constexpr float kDiscardScale = 0.7f;

  // Steps from `firstStep` (game time), and not before frame `firstFrame`: a move begun with
  // no delay takes its first step in the next frame, as a call scheduled at once would.
  void StartMove(Move move, double firstStep, std::int64_t firstFrame);
  void StopMove();
  bool DealStepArrives();         // one step into the hand, in the hand's space
  bool DiscardStepArrives();      // one step to the discard point, in the world
  bool NextDiscardStepArrives();  // the next step of the path worked out, else one step
  void HideAtDiscard();
  void BeginDiscard();  // the discard's first step, at the end of its delay
  void ScheduleDiscardEnd();
  void EndDiscard();  // at the time of the discard's last step

  struct PathPoint {
    engine::Vector3 position;  // local
    engine::Vector3 scale;     // local
  };

  Move move_ = Move::None;
  double nextStep_ = 0.0;  // game time of the next step
  std::int64_t firstStepFrame_ = 0;
  std::vector<PathPoint> discardPath_;  // the discard's steps after the first
  std::size_t pathTaken_ = 0;
  bool pathArrives_ = false;  // the path's last step arrives
};

}  // namespace table

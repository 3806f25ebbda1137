// One playing card on the table: suit, rank, blackjack value, the face-down flag, its picture
// and the two short moves that bring it from the deck into a hand and from the hand to the
// discard point. Pooled cards belong to the shoe (CardManager) and are only lent to hands;
// a card never scores itself, the hand rules do.
#pragma once

#include "core/GameEnums.h"
#include "engine/Component.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"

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
  void TriggerAssemblingAnimattion(float startingLag);  // seconds
  void AnimateCard();
  void RetriveCardAnimation(float delay, engine::Vector3 destination);  // seconds, world
  void Animate();
  engine::Vector3 GetCardPosition() const;  // world
  engine::Vector3 GetCardSize() const;      // drawn picture: x width, y height, world units
  void ResetLocalposition();
  void Destroy(float delay);  // seconds

 private:
  static constexpr double kMoveInterval = 0.02;  // seconds between steps of a move
  static constexpr float kMoveFactor = 0.4f;     // share of the remaining way per step
  static constexpr float kDiscardScale = 0.7f;
};

}  // namespace table

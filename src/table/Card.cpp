#include "table/Card.h"

#include "core/GameData.h"
#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MissingPiece.h"
#include "table/CardManager.h"

#include <utility>

namespace table {
namespace {

constexpr float kPositionTolerance = 1e-5f;  // world units; closer than this counts as arrived

engine::Vector3 Lerp(engine::Vector3 from, engine::Vector3 to, float factor) {
  return from + (to - from) * factor;
}

bool NearlyEqual(engine::Vector3 a, engine::Vector3 b) {
  const engine::Vector3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z < kPositionTolerance * kPositionTolerance;
}

float RendererScale() {
  return core::GameData::CurrentGameType == core::GameType::SinglePlayer ? 1.4f : 1.2f;
}

}  // namespace

void Card::Awake() {
  CardAnim = GetGameObject().GetComponent<engine::Animation>();
  if (engine::GameObject* picture = GetGameObject().FindChild(kSpriteChild)) {
    SpRender = picture->GetComponent<engine::SpriteRenderer>();
  }
  if (engine::SpriteRenderer* renderer = SpRender.Get()) {
    const float scale = RendererScale();
    renderer->GetTransform().SetLocalScale({scale, scale, scale});
  } else {
    engine::Log().warn("card \"{}\" has no \"{}\" picture to draw", GetGameObject().Name(),
                       kSpriteChild);
  }
}

int Card::GetCardValue() const { return CardFlipped ? 0 : CardValue; }

void Card::flipCard(bool flipped) {
  CardFlipped = flipped;
  if (flipped) {
    ChangeSprite(CardBack);
    return;
  }
  // A card built without its flip animation turns over at once rather than keep its back.
  if (CardAnim == nullptr) {
    CardIsFlipped();
    return;
  }
  CardAnim->Play(kFlipClip);
}

void Card::CardIsFlipped() { ChangeSprite(CardFlipped ? CardBack : CardFace); }

void Card::FlipCardForClients(bool flipped) {
  if (flipped) {
    ChangeSprite(CardBack);
  }
}

void Card::SetcardSprite() {
  CardManager* manager = engine::Present(CardManager::Reference(), "CardManager");
  if (manager == nullptr) {
    return;  // the card keeps the face it has
  }
  CardFace = manager->GetCardSprite(CardType, CardIndex);
  CardIsFlipped();
}

void Card::ChageSprite(engine::SpriteRef picture) {
  CardFace = std::move(picture);
  ChangeSprite(CardFace);
}

void Card::ChangeSprite(engine::SpriteRef picture) {
  if (engine::SpriteRenderer* renderer = SpRender.Get()) {
    renderer->SetSprite(std::move(picture));
  }
}

void Card::SetCardStatusTo(bool status) { GetGameObject().SetActive(status); }

void Card::Setparent(engine::GameObject* parent) { GetGameObject().SetParent(parent); }

void Card::SetCardPosition(engine::Vector3 position) {
  CardDestination = position;
  GetTransform().SetLocalPosition(position);
}

void Card::SetCardLocalPosition(engine::Vector3 position) { SetCardPosition(position); }

void Card::TriggerAssemblingAnimattion(float startingLag) {
  GetTransform().SetPosition(CardBirthPosition);
  // A hand restarts the move that the draw began; one move at a time keeps the pace. A card
  // drawn again while it still slides to the discard point leaves that move too.
  CancelInvoke(&Card::AnimateCard);
  CancelInvoke(&Card::Animate);
  InvokeRepeating(&Card::AnimateCard, startingLag, kMoveInterval);
}

void Card::AnimateCard() {
  engine::Transform& transform = GetTransform();
  transform.SetLocalPosition(Lerp(transform.LocalPosition(), CardDestination, kMoveFactor));
  if (NearlyEqual(transform.LocalPosition(), CardDestination)) {
    CancelInvoke(&Card::AnimateCard);
  }
}

void Card::RetriveCardAnimation(float delay, engine::Vector3 destination) {
  finalDestination = destination;
  CancelInvoke(&Card::AnimateCard);
  CancelInvoke(&Card::Animate);
  InvokeRepeating(&Card::Animate, delay, kMoveInterval);
}

void Card::Animate() {
  engine::Transform& transform = GetTransform();
  // The step's own result decides arrival: reading the world position back through the
  // parents would only add their rounding.
  const engine::Vector3 next = Lerp(transform.Position(), finalDestination, kMoveFactor);
  transform.SetPosition(next);
  const engine::Vector3 small{kDiscardScale, kDiscardScale, kDiscardScale};
  transform.SetLocalScale(Lerp(transform.LocalScale(), small, kMoveFactor));
  if (!NearlyEqual(next, finalDestination)) {
    return;
  }
  transform.SetPosition({});
  SetCardStatusTo(false);
  transform.SetLocalScale({1.0f, 1.0f, 1.0f});
  CancelInvoke(&Card::Animate);
}

engine::Vector3 Card::GetCardPosition() const { return GetTransform().Position(); }

engine::Vector3 Card::GetCardSize() const {
  const engine::SpriteRenderer* renderer = SpRender.Get();
  return renderer != nullptr ? engine::Vector3{renderer->WorldWidth(), renderer->WorldHeight(), 0}
                             : engine::Vector3{};
}

void Card::ResetLocalposition() { GetTransform().SetLocalPosition({}); }

void Card::Destroy(float delay) { GetEngine().Destroy(GetGameObject(), delay); }

}  // namespace table

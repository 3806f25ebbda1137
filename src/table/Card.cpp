#include "table/Card.h"

#include "core/GameData.h"
#include "engine/Animation.h"
#include "engine/DueTolerance.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MissingPiece.h"
#include "table/CardManager.h"

#include <cmath>
#include <limits>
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
  SetWantsUpdate(false);  // only while a move runs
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

void Card::SetCardStatusTo(bool status) {
  SettleMove();
  GetGameObject().SetActive(status);
}

void Card::Setparent(engine::GameObject* parent) {
  SettleMove();
  GetGameObject().SetParent(parent);
}

void Card::SetCardPosition(engine::Vector3 position) {
  SettleMove();
  CardDestination = position;
  GetTransform().SetLocalPosition(position);
}

void Card::SetCardLocalPosition(engine::Vector3 position) { SetCardPosition(position); }

void Card::TriggerAssemblingAnimattion(float startingLag) {
  // A hand restarts the move that the draw began; one move at a time keeps the pace. A card
  // drawn again while it still slides to the discard point leaves that move too.
  SettleMove();
  CancelInvoke(&Card::BeginDiscard);
  StopMove();
  GetTransform().SetPosition(CardBirthPosition);
  const engine::Clock& clock = GetEngine().GetClock();
  const double lag = startingLag > 0.0f ? startingLag : 0.0;
  StartMove(Move::Deal, clock.Time() + lag, lag > 0.0 ? 0 : clock.FrameCount() + 1);
}

void Card::RetriveCardAnimation(float delay, engine::Vector3 destination) {
  SettleMove();
  finalDestination = destination;
  CancelInvoke(&Card::BeginDiscard);
  StopMove();
  Invoke(&Card::BeginDiscard, delay);
}

void Card::Update() { SettleMove(); }

void Card::SettleMove() {
  if (move_ == Move::None) {
    return;
  }
  const engine::Clock& clock = GetEngine().GetClock();
  if (clock.FrameCount() < firstStepFrame_) {
    return;
  }
  // A step is due when a scheduled call of that time would run.
  const double now = clock.Time() + engine::kDueTolerance;
  while (move_ != Move::None && nextStep_ <= now) {
    nextStep_ += kMoveInterval;
    const Move move = move_;
    if (move == Move::Deal ? DealStepArrives() : NextDiscardStepArrives()) {
      StopMove();
      if (move == Move::Discard) {
        HideAtDiscard();
      }
    }
  }
}

void Card::StartMove(Move move, double firstStep, std::int64_t firstFrame) {
  move_ = move;
  nextStep_ = firstStep;
  firstStepFrame_ = firstFrame;
  SetWantsUpdate(true);
}

void Card::StopMove() {
  if (move_ == Move::Discard) {
    CancelInvoke(&Card::EndDiscard);
  }
  move_ = Move::None;
  SetWantsUpdate(false);
}

bool Card::DealStepArrives() {
  engine::Transform& transform = GetTransform();
  transform.SetLocalPosition(Lerp(transform.LocalPosition(), CardDestination, kMoveFactor));
  return NearlyEqual(transform.LocalPosition(), CardDestination);
}

bool Card::DiscardStepArrives() {
  engine::Transform& transform = GetTransform();
  // The step's own result decides arrival: reading the world position back through the
  // parents would only add their rounding.
  const engine::Vector3 next = Lerp(transform.Position(), finalDestination, kMoveFactor);
  transform.SetPosition(next);
  const engine::Vector3 small{kDiscardScale, kDiscardScale, kDiscardScale};
  transform.SetLocalScale(Lerp(transform.LocalScale(), small, kMoveFactor));
  return NearlyEqual(next, finalDestination);
}

void Card::HideAtDiscard() {
  engine::Transform& transform = GetTransform();
  transform.SetPosition({});
  SetCardStatusTo(false);
  transform.SetLocalScale({1.0f, 1.0f, 1.0f});
}

void Card::BeginDiscard() {
  discardPath_.clear();
  pathTaken_ = 0;
  StartMove(Move::Discard, GetEngine().GetClock().Time(), 0);
  SettleMove();
  if (move_ == Move::Discard) {
    ScheduleDiscardEnd();
  }
}

// The steps left are taken on the card itself, kept and undone, so the path is the very
// arithmetic of steps taken at their times (the parents hold still while a card slides to
// the discard point); the last step's time is summed as the steps' times are.
void Card::ScheduleDiscardEnd() {
  constexpr std::size_t kLongestPath = 4096;  // steps; a move that never arrives is looked at again
  engine::Transform& transform = GetTransform();
  const engine::Vector3 position = transform.LocalPosition();
  const engine::Vector3 scale = transform.LocalScale();
  constexpr std::size_t kUsualPath = 32;  // steps of a discard across the table
  discardPath_.clear();
  discardPath_.reserve(kUsualPath);
  pathTaken_ = 0;
  double last = nextStep_;
  while (true) {
    pathArrives_ = DiscardStepArrives();
    discardPath_.push_back({transform.LocalPosition(), transform.LocalScale()});
    if (pathArrives_ || discardPath_.size() == kLongestPath) {
      break;
    }
    last += kMoveInterval;
  }
  transform.SetLocalPosition(position);
  transform.SetLocalScale(scale);
  // The call is due at now + delay: the smallest delay that reaches the last step's time.
  const double now = GetEngine().GetClock().Time();
  double delay = last - now;
  while (now + delay < last) {
    delay = std::nextafter(delay, std::numeric_limits<double>::infinity());
  }
  Invoke(&Card::EndDiscard, delay);
}

bool Card::NextDiscardStepArrives() {
  if (pathTaken_ >= discardPath_.size()) {
    return DiscardStepArrives();
  }
  const PathPoint& point = discardPath_[pathTaken_++];
  engine::Transform& transform = GetTransform();
  transform.SetLocalPosition(point.position);
  transform.SetLocalScale(point.scale);
  return pathArrives_ && pathTaken_ == discardPath_.size();
}

void Card::EndDiscard() {
  SettleMove();
  if (move_ == Move::Discard) {
    ScheduleDiscardEnd();
  }
}

engine::Vector3 Card::GetCardPosition() {
  SettleMove();
  return GetTransform().Position();
}

engine::Vector3 Card::GetCardSize() const {
  const engine::SpriteRenderer* renderer = SpRender.Get();
  return renderer != nullptr ? engine::Vector3{renderer->WorldWidth(), renderer->WorldHeight(), 0}
                             : engine::Vector3{};
}

void Card::ResetLocalposition() {
  SettleMove();
  GetTransform().SetLocalPosition({});
}

void Card::Destroy(float delay) { GetEngine().Destroy(GetGameObject(), delay); }

}  // namespace table

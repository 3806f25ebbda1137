#include "table/PlayercardHolder.h"

#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace table {
namespace {

constexpr engine::Vector3 kPlacedPadding{0.0f, 2.0f, 0.0f};
// The value label sits at the canvas point of the hand's place lowered by kLabelDrop world
// units (just under the cards, which are 1 unit tall, so it never covers one) and then
// moved by kLabelRaise canvas units.
constexpr engine::Vector3 kLabelDrop{0.0f, 0.8f, 0.0f};
constexpr engine::Vector3 kLabelRaise{0.0f, 0.0f, 0.0f};

}  // namespace

void PlayercardHolder::Awake() {
  HolderPose = GetTransform().Position();
  CardHolderAnim = GetGameObject().GetComponent<engine::Animation>();
}

void PlayercardHolder::GetCard(Card* card, bool animation) {
  if (card == nullptr) {
    engine::Log().warn("hand \"{}\" was given no card", GetGameObject().Name());
    return;
  }
  card->Setparent(&GetGameObject());
  CardsGot.emplace_back(card);
  if (animation) {
    card->SetCardPosition(GetCardFinalPose());
    card->TriggerAssemblingAnimattion(0.0f);
  } else {
    card->SetCardLocalPosition({});
  }
}

engine::Vector3 PlayercardHolder::GetCardFinalPose() {
  const Card* first = CardsGot.empty() ? nullptr : CardsGot.front().Get();
  const float width = first != nullptr ? first->GetCardSize().x : 0.0f;
  const auto count = static_cast<float>(CardsGot.size());
  // Each card lies half a card right of the one before and a little nearer the viewer; the
  // hand steps a quarter card left per card so the fan stays centred.
  const float x = count >= 2.0f ? width * 0.5f * (count - 1.0f) : 0.0f;
  engine::Transform& transform = GetTransform();
  transform.SetPosition(transform.Position() - engine::Vector3{width * 0.25f, 0.0f, 0.0f});
  return {x, 0.0f, -0.1f * count};
}

void PlayercardHolder::SetPosition(engine::Vector3 position) {
  Padding = kPlacedPadding;
  GetTransform().SetPosition(position + Padding);
}

engine::Vector3 PlayercardHolder::GetPosition() const { return GetTransform().Position(); }

void PlayercardHolder::setCanvasParent(engine::GameObject& canvas) {
  HolderPose = GetPosition();
  CardValueScript* label = CardVal.Get();
  if (label == nullptr) {
    return;  // a hand built without a label has nothing to place
  }
  const engine::Vector3 screenPoint =
      GetEngine().GetScreen().WorldToCanvasPoint(HolderPose - kLabelDrop) + kLabelRaise;
  engine::GameObject& object = label->GetGameObject();
  object.SetParent(&canvas, false);
  object.GetTransform().SetLocalPosition(screenPoint);
  object.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void PlayercardHolder::GetChips(ChipScript* chip) { ChipsCreated.emplace_back(chip); }

void PlayercardHolder::GetInsuredCHips(ChipScript* chip) { InsuredChips.emplace_back(chip); }

void PlayercardHolder::MoveChipToZone(engine::Vector3 position) {
  ChipScript::MoveEachToZone(ChipsCreated, position);
}

void PlayercardHolder::MoveChipToDealer(engine::Vector3 position) {
  std::erase_if(ChipsCreated, [this](const engine::Weak<ChipScript>& chip) {
    return std::find(InsuredChips.begin(), InsuredChips.end(), chip) != InsuredChips.end();
  });
  ChipScript::MoveEachToZone(InsuredChips, position);
  InsuredChips.clear();
}

void PlayercardHolder::NotYourTurn() {
  GetTransform().SetLocalScale({kWaitingScale, kWaitingScale, kWaitingScale});
}

void PlayercardHolder::yesYourTurn() { GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f}); }

void PlayercardHolder::ShowPlayerCardVal() {
  CardValueScript* label = CardVal.Get();
  if (label == nullptr) {
    return;  // a hand built without a label has nothing to show
  }
  std::string text;
  if (HandCardValue > 0) {
    text = AceCount > 0 ? fmt::format("{}/{}", HandCardValue - 10, HandCardValue)
                        : fmt::format("{}", HandCardValue);
  }
  label->SetCardVal(std::move(text));
}

void PlayercardHolder::PlayAnimation(int AnimType) {
  BigHand = AnimType == -1;
  if (CardHolderAnim != nullptr) {
    CardHolderAnim->Stop();
  }
  pendingAnimType_ = AnimType;
  Invoke(&PlayercardHolder::PlayAnim, 1.0);
}

void PlayercardHolder::PlayAnim() {
  CancelInvoke(&PlayercardHolder::PlayAnim);
  if (CardHolderAnim == nullptr || !CardHolderAnim->HasClip(kResizeClip)) {
    return;
  }
  // Forward from the start shrinks; backward from the end grows back.
  const bool shrink = pendingAnimType_ == 1;
  CardHolderAnim->Sample(kResizeClip, shrink ? 0.0 : CurrentAnimationDelay());
  CardHolderAnim->Play(kResizeClip, shrink ? 1.0 : -1.0);
}

float PlayercardHolder::CurrentAnimationDelay() const {
  return CardHolderAnim != nullptr ? static_cast<float>(CardHolderAnim->ClipLength(kResizeClip))
                                   : 0.0f;
}

}  // namespace table

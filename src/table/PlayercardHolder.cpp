#include "table/PlayercardHolder.h"

#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <fmt/format.h>

#include <string>

namespace table {
namespace {

constexpr engine::Vector3 kPlacedPadding{0.0f, 2.0f, 0.0f};
constexpr float kWaitingScale = 0.5f;  // a split hand that is not being played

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

void PlayercardHolder::GetChips(ChipScript* chip) { ChipsCreated.emplace_back(chip); }

void PlayercardHolder::GetInsuredCHips(ChipScript* chip) { InsuredChips.emplace_back(chip); }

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

}  // namespace table

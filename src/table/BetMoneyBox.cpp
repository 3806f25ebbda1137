/*
 * Writes one amount into three stacked texts and plays the clip that moves them. ForEachText keeps
 * the texts alike in content and font size, skipping a handle that is empty.
 */
#include "table/BetMoneyBox.h"

#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

#include <cmath>

namespace table {

template <class Change>
void BetMoneyBox::ForEachText(const Change& change) const {
  for (const engine::Weak<engine::Text>* handle : {&BetAmontLabel, &HighLight, &Shadow}) {
    if (engine::Text* text = handle->Get()) {
      change(*text);
    }
  }
}

void BetMoneyBox::Awake() {
  Anim = GetGameObject().GetComponent<engine::Animation>();
  // A 1000-pixel-wide screen gives 1.25 * 30 = 37.5, rounded down to 37.
  const float fontSize = std::floor(GetEngine().GetScreen().ScaleFactor() * kDesignedFontSize);
  ForEachText([fontSize](engine::Text& text) { text.SetFontSize(fontSize); });
}

void BetMoneyBox::SetBoxForAlert(const std::string& BetAmount) {
  ForEachText([&BetAmount](engine::Text& text) { text.SetText(BetAmount); });
  if (Anim != nullptr && Anim->HasClip(kClip)) {
    Anim->Play(kClip);
  }
}

double BetMoneyBox::GetAnimationLength() const {
  // Zero without an animation, which makes the amount alert remove itself with no delay.
  return Anim != nullptr ? Anim->ClipLength(kClip) : 0.0;
}

}  // namespace table

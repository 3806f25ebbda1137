/*
 * Fills one day's box through weak references to its texts and images, skipping whichever target
 * no longer resolves.
 */
#include "lobby/BonusBox.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

#include <string>

namespace lobby {

namespace {

void Enable(const engine::Weak<engine::Image>& image, bool enabled) {
  if (engine::Image* target = image.Get(); target != nullptr) {
    target->SetEnabled(enabled);
  }
}

void Write(const engine::Weak<engine::Text>& text, std::string content) {
  if (engine::Text* target = text.Get(); target != nullptr) {
    target->SetText(std::move(content));
  }
}

}  // namespace

void BonusBox::Awake() { boxImage = GetGameObject().GetComponent<engine::Image>(); }

// Both numbers go out as plain digits: a bonus of 15000 with day 2 shows "15000" and "3".
void BonusBox::SetBonusPoint(int bonus, std::int64_t day) {
  Write(BonusText, std::to_string(bonus));
  Write(DayText, std::to_string(day + 1));
}

void BonusBox::SetTodyBox() { Enable(TodayBox, true); }

// Switches the tick image both ways, so the caller's layout decides which days show it.
void BonusBox::TickStatus(bool status) { Enable(Img, status); }

}  // namespace lobby

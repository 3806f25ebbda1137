/*
 * Writes the coin and diamond balances to their labels. Coins can be set at once or, when the old
 * balance is given too, handed to a number animator made from a template under this object, a new
 * one for each call.
 */
#include "social/WheelbaseScript.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "table/NumberAnimator.h"

#include <string>

namespace social {

void WheelbaseScript::UpdateCoinbalence(int OldBalence, int NewBalence) {
  // Checked before anything is made, so no animator object is created without a label to write to.
  engine::Text* label = Chipsbalence.Get();
  if (label == nullptr) {
    return;
  }
  engine::GameObject& object = GetEngine().Instantiate(NumberAnim, &GetGameObject());
  auto* animator = object.GetComponent<table::NumberAnimator>();
  if (animator == nullptr) {
    animator = &object.AddComponent<table::NumberAnimator>();
  }
  // The animator takes the new balance before the old one, the reverse of this method's own order.
  animator->UpdateNumber(*label, NewBalence, OldBalence);
}

void WheelbaseScript::UpdateCoinbalence(int NewBalence) {
  if (engine::Text* label = Chipsbalence.Get(); label != nullptr) {
    label->SetText(std::to_string(NewBalence));
  }
}

void WheelbaseScript::UpdateDiamondbalence(int NewBalence) {
  if (engine::Text* label = DiamondBalence.Get(); label != nullptr) {
    label->SetText(std::to_string(NewBalence));
  }
}

}  // namespace social

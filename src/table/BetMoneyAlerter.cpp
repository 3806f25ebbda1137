/*
 * Sizes an amount box to the screen, places it on its parent and schedules its removal. Awake must
 * come before SetUpABetAlert, because placing the box uses the transform pointer stored there.
 */
#include "table/BetMoneyAlerter.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "table/BetMoneyBox.h"

namespace table {

void BetMoneyAlerter::Awake() {
  RectTrans = &GetTransform();
  const float factor = GetEngine().GetScreen().ScaleFactor();
  const engine::Vector3 size = RectTrans->LocalScale();
  // On a 1200-pixel-wide screen the factor is 1.5, so a scale of 2 becomes 3; z is left alone.
  RectTrans->SetLocalScale({size.x * factor, size.y * factor, size.z});
}

void BetMoneyAlerter::SetUpABetAlert(const std::string& AmountTobeAlerted,
                                     engine::GameObject* ParentTrans,
                                     engine::Vector3 AlertPosition) {
  SetParent(ParentTrans);
  Set2Dposition(AlertPosition);
  // Stays zero when there is no box, so the object is then destroyed without a delay.
  double shownFor = 0.0;
  if (BetMoneyBox* box = BetBox.Get()) {
    box->SetBoxForAlert(AmountTobeAlerted);
    shownFor = box->GetAnimationLength();
  }
  GetEngine().Destroy(GetGameObject(), shownFor);
}

void BetMoneyAlerter::SetParent(engine::GameObject* ParentTrans) {
  GetGameObject().SetParent(ParentTrans, false);
}

void BetMoneyAlerter::Set2Dposition(engine::Vector3 AlertPosition) {
  const float depth = RectTrans->Position().z;
  RectTrans->SetPosition({AlertPosition.x, AlertPosition.y, depth});
}

}  // namespace table

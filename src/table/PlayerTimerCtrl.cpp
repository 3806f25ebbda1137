/*
 * Animates a ring by a repeating call that raises the fill until it passes 1, then empties it.
 */
#include "table/PlayerTimerCtrl.h"

#include "engine/GameObject.h"
#include "engine/Image.h"

namespace table {

void PlayerTimerCtrl::Awake() {
  StrokeIMg = GetGameObject().GetComponent<engine::Image>();
  StopAnimtion();
}

void PlayerTimerCtrl::StartAnimation() {
  // Cancels a repeat still running, so a restart begins at 0 and does not fill at double speed.
  StopAnimtion();
  InvokeRepeating(&PlayerTimerCtrl::UpdateStroke, 0.0, kStepInterval);
}

void PlayerTimerCtrl::UpdateStroke() {
  FillAmount += kFillStep;
  if (StrokeIMg != nullptr) {
    StrokeIMg->SetFillAmount(FillAmount);
  }
  // Reached after about 6.7 seconds: 667 steps, 0.01 apart.
  if (FillAmount > 1.0f) {
    StopAnimtion();
  }
}

void PlayerTimerCtrl::StopAnimtion() {
  if (StrokeIMg != nullptr) {
    StrokeIMg->SetFillAmount(0.0f);
  }
  FillAmount = 0.0f;
  CancelInvoke(&PlayerTimerCtrl::UpdateStroke);
}

void PlayerTimerCtrl::SetObjectStatusTo(bool status) { GetGameObject().SetActive(status); }

}  // namespace table

/*
 * Runs the visible betting countdown and closes betting input when it ends. StartBettingAnimation
 * shows the object and plays the clip, whose end leads to OnBetTImeOver, which reaches the buttons
 * through the player manager.
 */
#include "table/BetTimerContoller.h"

#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MissingPiece.h"
#include "table/ChipsButtonsController.h"
#include "table/PlayerManager.h"
#include "table/UIController.h"

namespace table {

void BetTimerContoller::Awake() { Anim = GetGameObject().GetComponent<engine::Animation>(); }

void BetTimerContoller::StartBettingAnimation() {
  SetObjectStatusIs(true);
  // The object is already shown here, so without a clip it stays visible but does not play.
  if (Anim == nullptr || !Anim->HasClip(kClip)) {
    engine::Log().warn("the betting countdown \"{}\" has no clip to play", GetGameObject().Name());
    return;
  }
  // Sets the pose of time zero first, so a repeated countdown does not begin from the previous
  // one's last pose.
  Anim->Sample(kClip, 0.0);
  Anim->Play(kClip);
}

void BetTimerContoller::OnBetTImeOver() {
  PlayerManager* manager = engine::Present(PlayerManager::Reference(), "PlayerManager");
  if (manager == nullptr) {
    return;
  }
  if (UIController* ui = manager->UiCtrl.Get()) {
    ui->AllButtonsObjectStatusIs(false);
  }
  if (ChipsButtonsController* chips = manager->ChipsButtonCtrl.Get()) {
    chips->ChangeChipInteractionStatusTo(false);
  }
}

void BetTimerContoller::SetObjectStatusIs(bool status) { GetGameObject().SetActive(status); }

}  // namespace table

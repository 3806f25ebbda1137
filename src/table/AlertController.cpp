/*
 * Puts outcome alerts over hands and, after a wait, a box with the settled amount beside them. The
 * outcome methods differ only in the template they hand to PlaceAlert, which copies, checks and
 * positions it. The amount box takes its own path through a coroutine that turns a world position
 * into a canvas point. Both paths use the padding that Awake picks for the game mode.
 */
#include "table/AlertController.h"

#include "core/GameData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MissingPiece.h"
#include "table/BetMoneyAlerter.h"
#include "table/PlayerManager.h"
#include "table/PlayercardHolder.h"
#include "table/StatusAlert.h"

#include <utility>

namespace table {

void AlertController::Awake() {
  if (PlayerManager* manager = engine::Present(PlayerManager::Reference(), "PlayerManager")) {
    CanvasTransform = manager->CanvasTransform;
  }
  padding = core::GameData::CurrentGameType == core::GameType::SinglePlayer ? kSinglePlayerPadding
                                                                            : kSharedTablePadding;
}

StatusAlert* AlertController::OnBusted(PlayercardHolder& Hand) { return PlaceAlert(Busted, Hand); }

StatusAlert* AlertController::OnPush(PlayercardHolder& Hand) { return PlaceAlert(Push, Hand); }

StatusAlert* AlertController::OnBlackJack(PlayercardHolder& Hand) {
  return PlaceAlert(BlackJack, Hand);
}

StatusAlert* AlertController::OnFiveDragons(PlayercardHolder& Hand) {
  return PlaceAlert(FiveDragons, Hand);
}

StatusAlert* AlertController::OnWin(PlayercardHolder& Hand) { return PlaceAlert(youWin, Hand); }

StatusAlert* AlertController::OnLost(PlayercardHolder& Hand) { return PlaceAlert(youLost, Hand); }

StatusAlert* AlertController::PlaceAlert(const engine::Template& alert, PlayercardHolder& hand) {
  engine::GameObject& object = GetEngine().Instantiate(alert, &hand.GetGameObject());
  auto* status = object.GetComponent<StatusAlert>();
  // A copy without the component could not be handed back to the caller, so it is destroyed
  // instead of being left on the hand.
  if (status == nullptr) {
    engine::Log().error("alert template \"{}\" makes no status alert", alert.name);
    GetEngine().Destroy(object);
    return nullptr;
  }
  const engine::Vector3 pose = hand.GetAlertPosition();
  engine::Transform& transform = object.GetTransform();
  // Only x and y come from the hand. With an alert position at y 2.0, the alert stands at 2.3 on a
  // shared table and 3.1 in single player.
  transform.SetPosition({pose.x, pose.y + padding, AlertDepth});
  transform.SetRotation(0.0f);
  return status;
}

void AlertController::CreateAlertBetMoney(std::string BetMoney,
                                          engine::Vector3 PlayerWorldPosition) {
  StartCoroutine(SheduledBetMoneyAlert(std::move(BetMoney), PlayerWorldPosition));
}

// Both arguments are taken by value because the routine resumes after its caller has returned,
// when a reference could dangle.
engine::Routine AlertController::SheduledBetMoneyAlert(std::string BetMoney,
                                                       engine::Vector3 PlayerWorldPosition) {
  co_await engine::WaitForSeconds{kBetMoneyDelay};
  if (BetMoney.empty()) {
    co_return;
  }
  engine::Engine& engine = GetEngine();
  // A position of (1.0, -2.0) on a shared table gives (2.9, -1.7).
  const engine::Vector3 besideBanner =
      PlayerWorldPosition + engine::Vector3{kAmountBesideBanner, padding, 0.0f};
  const engine::Vector3 screenPoint = engine.GetScreen().WorldToCanvasPoint(besideBanner);
  engine::GameObject& object = engine.Instantiate(Betmoney);
  auto* box = object.GetComponent<BetMoneyAlerter>();
  if (box == nullptr) {
    engine::Log().error("amount box template \"{}\" makes no amount box", Betmoney.name);
    engine.Destroy(object);
    co_return;
  }
  // A missing canvas is only logged; the box is still set up, with a null parent.
  if (!CanvasTransform) {
    engine::Log().warn("no screen canvas for the amount box \"{}\"", BetMoney);
  }
  box->SetUpABetAlert(BetMoney, CanvasTransform.Get(), screenPoint);
}

}  // namespace table

/*
 * Connects the settled hands of the table to the coins board, and that board to the high-score
 * popup. Start asks for the sign-in, whose answer sets the per-engine flag that both static entry
 * points test first. They have no component at hand, so they work on the current engine.
 */
#include "services/PlayGamesController.h"

#include "core/PreferenceKeys.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "services/HighScorePopup.h"
#include "services/OutsideServices.h"
#include "table/CardSpawner.h"

#include <string>
#include <utility>

namespace services {

PlayGamesController& PlayGamesController::Of(engine::Engine& engine) {
  return engine.PersistentComponent<PlayGamesController>(kObjectName);
}

void PlayGamesController::Awake() {
  // The id is kept because OnDestroy needs it to take the handler off the list again.
  settledListener_ =
      table::CardSpawner::LocalHandSettled->Add(&PlayGamesController::PostToLeaderboard);
}

void PlayGamesController::Start() { AuthenticateUser(); }

void PlayGamesController::OnDestroy() {
  table::CardSpawner::LocalHandSettled->Remove(settledListener_);
}

void PlayGamesController::AuthenticateUser() {
  // The callback captures nothing of this component, so an answer may arrive after it is gone.
  OutsideServices::Of(GetEngine()).Games().SignIn([](bool signedIn) { isSignedIn = signedIn; });
}

void PlayGamesController::PostToLeaderboard() {
  if (!isSignedIn) {
    return;
  }
  engine::Engine& engine = engine::Engine::Current();
  OutsideServices& services = OutsideServices::Of(engine);
  // A failed report is the service's business; the next settled hand reports again.
  services.Games().ReportScore(engine.Preferences().GetInt(core::PreferenceKeys::kCoinsCount),
                               services.Settings().coinsBoardId, {});
}

void PlayGamesController::ShowLeaderboardUI() {
  if (!isSignedIn) {
    return;
  }
  engine::Engine& engine = engine::Engine::Current();
  auto* popup = engine.FindObjectOfType<HighScorePopup>(true);
  if (popup == nullptr) {
    engine::Log().info("this scene has no leaderboard screen to show");
    return;
  }
  const bool alreadyOpen = popup->popupStatus;
  // The popup is opened before the board is read: the callback drops rows while popupStatus is
  // false, and a service such as LocalGamesService answers inside the ReadBoard call.
  popup->SetPopupStatusTo(true);
  if (alreadyOpen) {
    return;
  }
  OutsideServices& services = OutsideServices::Of(engine);
  // The popup is held weakly, since it may be destroyed before a slower answer comes.
  services.Games().ReadBoard(
      services.Settings().coinsBoardId, kShownRows,
      [shown = engine::Weak<HighScorePopup>(*popup)](const std::vector<HighScoreData>& rows) {
        // Rows arriving after the popup closed, or into a popup already filled, are dropped.
        HighScorePopup* live = shown.Get();
        if (live == nullptr || !live->popupStatus || live->HighScoreIndex != 0) {
          return;
        }
        for (const HighScoreData& row : rows) {
          live->CreateHighscoreRow(row);
        }
      });
}

}  // namespace services

/*
 * Reports the stored count of games to the hands-played board whenever a local hand settles. Awake
 * subscribes the static handler and OnDestroy removes it by the id kept in between.
 */
#include "services/PlayServices.h"

#include "core/PreferenceKeys.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "services/OutsideServices.h"
#include "table/CardSpawner.h"

#include <exception>

namespace services {

PlayServices& PlayServices::Of(engine::Engine& engine) {
  return engine.PersistentComponent<PlayServices>(kObjectName);
}

void PlayServices::Awake() {
  settledListener_ =
      table::CardSpawner::LocalHandSettled->Add(&PlayServices::AddScoreToLeaderboard);
}

void PlayServices::Start() {
  // Catches what is thrown during the SignIn call itself, so that it does not leave Start.
  try {
    OutsideServices::Of(GetEngine()).Games().SignIn({});
  } catch (const std::exception& error) {
    engine::Log().error("Exception occured {}", error.what());
  }
}

void PlayServices::OnDestroy() { table::CardSpawner::LocalHandSettled->Remove(settledListener_); }

void PlayServices::AddScoreToLeaderboard() {
  engine::Engine& engine = engine::Engine::Current();
  OutsideServices& services = OutsideServices::Of(engine);
  GamesService& games = services.Games();
  // Asked afresh for every hand, so a sign-in that completes late takes effect from the next one.
  if (games.IsSignedIn()) {
    games.ReportScore(engine.Preferences().GetInt(core::PreferenceKeys::kTotalGameCount),
                      services.Settings().handsPlayedBoardId, {});
  }
}

}  // namespace services

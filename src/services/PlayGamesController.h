// The client of the coins leaderboard: signs the player in to the games service when it
// starts, reports the stored balance ("CoinsCount") after every settled hand of the local
// player, and opens the scene's leaderboard screen on that board. Lives on a root object that
// survives scene loads (Of creates it), so it hears the table's settlements wherever the lobby
// sent the player. Without a sign-in it reports and shows nothing, silently.
#pragma once

#include "engine/Component.h"
#include "engine/ListenerList.h"
#include "engine/PerEngine.h"

namespace engine {
class Engine;
}  // namespace engine

namespace services {

class PlayGamesController : public engine::Component {
 public:
  static constexpr const char* kObjectName = "PlayGamesController";
  static constexpr int kShownRows = 20;  // rows the leaderboard screen lists

  // False until the games service reports a successful sign-in.
  static inline const engine::PerEngine<bool> isSignedIn;

  // The engine's client, created on a surviving root on first use.
  static PlayGamesController& Of(engine::Engine& engine);

  void Awake() override;  // starts hearing the table's settled hands
  void Start() override;
  void OnDestroy() override;

  void AuthenticateUser();
  static void PostToLeaderboard();
  // Opens the scene's high-score popup on the coins board's best rows; a popup already open
  // only plays its sound.
  static void ShowLeaderboardUI();

 private:
  engine::ListenerList<>::Id settledListener_ = 0;
};

}  // namespace services

// The client of the hands-played leaderboard: signs in when it starts (the answer is not
// needed: reports ask the service itself) and reports the stored "TotalGameCount" after every
// settled hand of the local player, so the board follows the hands as the coins board follows
// the balance. Lives on a root object that survives scene loads (Of creates it). Errors while
// it starts are logged and the game goes on without a sign-in.
#pragma once

#include "engine/Component.h"
#include "engine/ListenerList.h"

namespace engine {
class Engine;
}  // namespace engine

namespace services {

class PlayServices : public engine::Component {
 public:
  static constexpr const char* kObjectName = "PlayServices";

  // The engine's client, created on a surviving root on first use.
  static PlayServices& Of(engine::Engine& engine);

  void Awake() override;  // starts hearing the table's settled hands
  void Start() override;
  void OnDestroy() override;

  static void AddScoreToLeaderboard();

 private:
  engine::ListenerList<>::Id settledListener_ = 0;
};

}  // namespace services

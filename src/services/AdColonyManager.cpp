#include "services/AdColonyManager.h"

#include "engine/Log.h"
#include "engine/MissingPiece.h"
#include "lobby/LevelController.h"
#include "table/PlayerManager.h"

namespace services {

// The network behind AppID and ZoneID is not part of the game; there is nothing to show.
void AdColonyManager::ShowVideoAd() {}

void AdColonyManager::OnVideoFinished(bool shown) {
  engine::Log().debug("AdColony video finished, shown: {}", shown);
  if (!shown) {
    return;
  }
  if (lobby::LevelController* lobbyController = lobby::LevelController::Rerence();
      lobbyController != nullptr) {
    lobbyController->GetChips(kRewardFreeType);
  }
  if (table::PlayerManager* tableController =
          engine::Present(table::PlayerManager::Reference(), "PlayerManager")) {
    tableController->GetChips(kRewardFreeType);
  }
}

}  // namespace services

#include "lobby/SeasonalBonus.h"

#include "core/PreferenceKeys.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MissingPiece.h"
#include "table/PlayerManager.h"

namespace lobby {

bool SeasonalBonus::Collected(const engine::PreferenceStore& preferences) {
  return preferences.GetInt(core::PreferenceKeys::kXmas2020) == 1;
}

void SeasonalBonus::Awake() {
  if (Collected(GetEngine().Preferences())) {
    GetGameObject().SetActive(false);
  }
}

void SeasonalBonus::Collect() {
  // A press that reaches a hidden object (or comes twice in one frame) must not pay again.
  if (Collected(GetEngine().Preferences())) {
    return;
  }
  if (table::PlayerManager* table =
          engine::Present(table::PlayerManager::Reference(), "PlayerManager")) {
    table->XmasBonusReceived();
  }
}

}  // namespace lobby

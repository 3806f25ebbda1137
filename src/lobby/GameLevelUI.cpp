#include "lobby/GameLevelUI.h"

#include "core/GameData.h"
#include "core/PreferenceKeys.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/MissingPiece.h"
#include "engine/Text.h"
#include "lobby/LevelUpAlert.h"
#include "table/CardPlayer.h"
#include "table/CardSpawner.h"
#include "table/PlayerManager.h"

#include <algorithm>
#include <string>

namespace lobby {

using core::GameData;

namespace {

// A rate that is not positive would divide by zero; one hand per level is the mildest
// reading of it.
int HandsPerLevel() { return std::max(GameData::LevelRate, 1); }

int HandsWon() { return std::max(GameData::PlayerWonCount, 0); }

}  // namespace

void GameLevelUI::Awake() {
  storedWonCount_ = GetEngine().Preferences().GetInt(core::PreferenceKeys::kWonCount);
  settledListener_ =
      table::CardSpawner::LocalHandSettled->Add([self = engine::Weak<GameLevelUI>(*this)] {
        if (GameLevelUI* live = self.Get(); live != nullptr) {
          live->OnLocalHandSettled();
        }
      });
}

void GameLevelUI::OnDestroy() { table::CardSpawner::LocalHandSettled->Remove(settledListener_); }

// The table books a won hand by raising "wonCount" just before it reports the settlement, and
// nothing else writes that key, so a settled hand that left it unchanged was not won.
void GameLevelUI::OnLocalHandSettled() {
  const int stored = GetEngine().Preferences().GetInt(core::PreferenceKeys::kWonCount);
  if (stored == storedWonCount_) {
    return;
  }
  storedWonCount_ = stored;
  UpdateLevel();
}

void GameLevelUI::Start() {
  if (const engine::Image* bar = LoadBar.Get(); bar != nullptr) {
    LoaderSize = bar->GetGameObject().GetTransform().LocalScale();
  }
  SetLevel();
}

void GameLevelUI::SetLevel() {
  ComputeLevel();
  DrawLevel();
}

void GameLevelUI::UpdateLevel() {
  ComputeLevel();
  if (ShouldGrantLevelUp()) {
    // ShouldGrantLevelUp saw both: their absence here would be a fault of the wiring.
    engine::Wired(table::PlayerManager::Reference(), "PlayerManager").GetChips(kLevelUpFreeType);
    engine::Wired(LevelUp, "LevelUp").StartAnimation();
  }
  DrawLevel();
}

void GameLevelUI::ComputeLevel() { GameData::GamePlayerLevel = HandsWon() / HandsPerLevel(); }

void GameLevelUI::DrawLevel() {
  if (engine::Text* text = LevelText.Get(); text != nullptr) {
    text->SetText(std::to_string(GameData::GamePlayerLevel + 1));
  }
  if (engine::Image* bar = LoadBar.Get(); bar != nullptr) {
    const float share =
        static_cast<float>(HandsWon() % HandsPerLevel()) / static_cast<float>(HandsPerLevel());
    engine::Transform& rect = bar->GetGameObject().GetTransform();
    rect.SetLocalScale({LoaderSize.x * share, LoaderSize.y, LoaderSize.z});
  }
}

bool GameLevelUI::ShouldGrantLevelUp() const {
  const table::PlayerManager* table = table::PlayerManager::Reference();
  return GetEngine().Preferences().GetInt(core::PreferenceKeys::kFirstTimePlayer) == 1 &&
         HandsWon() >= 1 && HandsWon() % HandsPerLevel() == 0 && LevelUp.Get() != nullptr &&
         table != nullptr && table->OurPlayer.Get() != nullptr;
}

}  // namespace lobby

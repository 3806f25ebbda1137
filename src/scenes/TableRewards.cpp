#include "scenes/TableRewards.h"

#include "lobby/SeasonalBonus.h"
#include "scenes/LevelBar.h"
#include "scenes/SceneWiring.h"
#include "table/PlayerManager.h"

namespace scenes {
namespace {

// Canvas units: the level bar on the top line between the chip column and the alert line,
// the seasonal bonus in the top-right column under the settings, free coins and lobby.
constexpr engine::Vector3 kLevelPoint{-250.0f, 458.0f, 0.0f};
constexpr const char* kSeasonalLabel = "Xmas bonus";
constexpr int kSeasonalButtonRow = 3;

void BuildSeasonalBonus(engine::Engine& engine, engine::GameObject& canvas,
                        table::PlayerManager& manager) {
  engine::Button& button = MakeMenuButton(engine, "XmasAnimation", kSeasonalLabel, &canvas,
                                          TopRightPoint(kSeasonalLabel, kSeasonalButtonRow));
  auto& bonus = button.GetGameObject().AddComponent<lobby::SeasonalBonus>();
  button.AddListener(Calling(bonus, &lobby::SeasonalBonus::Collect));
  manager.xmasAnimObj = button.GetGameObject();
}

}  // namespace

void BuildTableRewards(engine::Engine& engine, engine::GameObject& canvas,
                       table::PlayerManager& manager) {
  BuildLevelBar(engine, canvas, kLevelPoint);
  BuildSeasonalBonus(engine, canvas, manager);
}

}  // namespace scenes

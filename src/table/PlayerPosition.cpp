/*
 * Reads world positions from the current transforms on each call and caches nothing, so a moved
 * object or chip point counts at once.
 */
#include "table/PlayerPosition.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace table {

engine::Vector3 ChipScatterOffset(engine::Random& cosmetic) {
  const float x = cosmetic.Range(-kChipScatter, kChipScatter);
  const float y = cosmetic.Range(-kChipScatter, kChipScatter);
  return {x, y, 0.0f};
}

engine::Vector3 PlayerPosition::GetPosition() const { return GetTransform().Position(); }

engine::Vector3 PlayerPosition::GetChipsAreaPosition() {
  const engine::GameObject* area = PlayerChipsArea.Get();
  if (area == nullptr) {
    engine::Log().warn("player position \"{}\" has no chip point; its own place is used",
                       GetGameObject().Name());
  }
  // The fallback position is scattered too, and each call draws a new offset, so two calls rarely
  // give the same point.
  const engine::Vector3 point = area != nullptr ? area->GetTransform().Position() : GetPosition();
  return point + ChipScatterOffset(GetEngine().CosmeticRandom());
}

}  // namespace table

// One chip on the table: its denomination, its picture and its glide toward a target, while it
// lies in a bet or travels between a hand and the dealer. Made by its participant's chip
// creator and parented under that participant; hands only list it. It never books money.
#pragma once

#include "core/GameEnums.h"
#include "engine/Component.h"
#include "engine/Sprite.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"

#include <vector>

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace table {

class ChipScript : public engine::Component {
 public:
  static constexpr double kPlaceInterval = 0.01;  // seconds between steps of the placing glide
  static constexpr double kMoveInterval = 0.02;   // seconds between steps of a later move
  static constexpr float kMinMoveDelay = 0.6f;    // seconds; a stack leaves chip by chip
  static constexpr float kMaxMoveDelay = 1.0f;

  engine::SpriteRenderer* SPRenderer = nullptr;  // on this object
  engine::Vector3 ChipFinalPosition;             // world: where the glide ends
  core::ChipType MyType = core::ChipType::None;

  // Sends every chip that still exists to `zone`, each after its own delay drawn from the
  // cosmetic stream between kMinMoveDelay and kMaxMoveDelay.
  static void MoveEachToZone(const std::vector<engine::Weak<ChipScript>>& chips,
                             engine::Vector3 zone);

  void Awake() override;

  // The chip is already made at its start, so InitialPosition is not used.
  void ChangeSpriteAndMovetToChipZone(engine::SpriteRef picture, engine::Vector3 InitialPosition,
                                      engine::Vector3 DestinationZonePosition, bool Animate);
  // Delay in seconds. A later call only changes the target: the chip ends at the last one.
  void MoveChipsToAnotherZone(engine::Vector3 winZone, float Delay);
  void MoveToTheZone();  // one step of the glide; ends every pending step on arrival
  void ChangeSprite(engine::SpriteRef picture);
  void SetParent(engine::GameObject* parent);  // keeps the chip where it lies in the world
};

}  // namespace table

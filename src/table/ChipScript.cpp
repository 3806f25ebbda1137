#include "table/ChipScript.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"

#include <algorithm>
#include <utility>

namespace table {
namespace {

constexpr float kArrivalTolerance = 1e-5f;  // world units; closer than this counts as arrived
constexpr double kStepsPerSecond = 10.0;    // share of the remaining way per second of frame

bool Arrived(engine::Vector3 position, engine::Vector3 target) {
  const engine::Vector3 d = target - position;
  return d.x * d.x + d.y * d.y + d.z * d.z < kArrivalTolerance * kArrivalTolerance;
}

}  // namespace

void ChipScript::MoveEachToZone(const std::vector<engine::Weak<ChipScript>>& chips,
                                engine::Vector3 zone) {
  for (const engine::Weak<ChipScript>& handle : chips) {
    if (ChipScript* chip = handle.Get()) {
      const float delay = chip->GetEngine().CosmeticRandom().Range(kMinMoveDelay, kMaxMoveDelay);
      chip->MoveChipsToAnotherZone(zone, delay);
    }
  }
}

void ChipScript::Awake() {
  SPRenderer = GetGameObject().GetComponent<engine::SpriteRenderer>();
  if (SPRenderer == nullptr) {
    engine::Log().warn("chip \"{}\" has no picture renderer", GetGameObject().Name());
  }
}

void ChipScript::ChangeSpriteAndMovetToChipZone(engine::SpriteRef picture,
                                                engine::Vector3 /*InitialPosition*/,
                                                engine::Vector3 DestinationZonePosition,
                                                bool Animate) {
  ChipFinalPosition = DestinationZonePosition;
  ChangeSprite(std::move(picture));
  if (Animate) {
    InvokeRepeating(&ChipScript::MoveToTheZone, 0.0, kPlaceInterval);
  } else {
    GetTransform().SetPosition(ChipFinalPosition);
  }
}

void ChipScript::MoveChipsToAnotherZone(engine::Vector3 winZone, float Delay) {
  ChipFinalPosition = winZone;
  InvokeRepeating(&ChipScript::MoveToTheZone, Delay, kMoveInterval);
}

void ChipScript::MoveToTheZone() {
  // The share of the way follows the frame time; a long frame (the headless clock jumps)
  // would give a share above 1 and throw the chip past its target, so it is capped at 1.
  const double share = std::min(GetEngine().GetClock().DeltaTime() * kStepsPerSecond, 1.0);
  engine::Transform& transform = GetTransform();
  const engine::Vector3 position = transform.Position();
  transform.SetPosition(position + (ChipFinalPosition - position) * static_cast<float>(share));
  if (Arrived(transform.Position(), ChipFinalPosition)) {
    CancelInvoke(&ChipScript::MoveToTheZone);
  }
}

void ChipScript::ChangeSprite(engine::SpriteRef picture) {
  if (SPRenderer != nullptr) {
    SPRenderer->SetSprite(std::move(picture));
  }
}

void ChipScript::SetParent(engine::GameObject* parent) { GetGameObject().SetParent(parent); }

}  // namespace table

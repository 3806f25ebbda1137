/*
 * Moves a gift picture along an arc by a repeating timer. Setting the positions stores the start,
 * span and height that the timer's steps read, and the step past 180 degrees stops the timer and
 * schedules the object's removal.
 */
#include "social/DummyGift.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"

#include <cmath>
#include <numbers>

namespace social {

void DummyGift::Awake() { IMg = GetGameObject().GetComponent<engine::Image>(); }

void DummyGift::SetTransitionPositionsAndAnimate(engine::Vector3 start, engine::Vector3 end,
                                                 int GiftID) {
  GetTransform().SetLocalPosition(start);
  StartPosition = start;
  if (GiftID >= 0 && GiftID < static_cast<int>(GiftSprites.size())) {
    SetImage(GiftSprites[static_cast<std::size_t>(GiftID)]);
  } else {
    // An unknown number is only logged; the flight goes on with the picture already there.
    engine::Log().warn("gift {} has no picture among {}", GiftID, GiftSprites.size());
  }
  InvokeRepeating(&DummyGift::MoveGift, kStartDelay, kStepInterval);
  const float dx = end.x - start.x;
  const float dy = end.y - start.y;
  Radius = std::hypot(dx, dy) * 0.5f;
  // hypot gives no sign, so a flight to the left gets it here; the step uses the absolute value
  // for the arc's height.
  if (dx < 0.0f) {
    Radius = -Radius;
  }
  Depth = dy;
  StartAngle = 0.0f;
  GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void DummyGift::MoveGift() {
  // At 0 the angle is -90 degrees: sine -1 cancels the radius and cosine 0 adds no height, so the
  // flight begins at the start point.
  const float theta = (StartAngle - 90.0f + IncrementAngle) * std::numbers::pi_v<float> / 180.0f;
  GetTransform().SetLocalPosition({StartPosition.x + Radius + std::sin(theta) * Radius,
                                   StartPosition.y + Depth * (IncrementAngle / 90.0f) * 0.5f +
                                       std::cos(theta) * std::abs(Radius) * 0.5f,
                                   StartPosition.z});
  // Tested after the move, so the step at 190 is still drawn.
  if (IncrementAngle > 180.0f) {
    CancelInvoke(&DummyGift::MoveGift);
    GetEngine().Destroy(GetGameObject(), kRemoveDelay);
  }
  IncrementAngle += kAngleStep;
}

void DummyGift::SetAParent(engine::GameObject& parent) {
  GetGameObject().SetParent(&parent, false);
  GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void DummyGift::SetImage(engine::SpriteRef picture) {
  if (engine::Image* image = IMg.Get(); image != nullptr) {
    image->SetSprite(std::move(picture));
  }
}

}  // namespace social

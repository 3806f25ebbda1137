#include "table/TurnGlow.h"

#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace table {

void TurnGlow::SetGlowStatusTo(bool status) { GetGameObject().SetActive(status); }

void TurnGlow::RotateChangeGlow(engine::Vector3 Position) {
  engine::Transform& transform = GetTransform();
  const engine::Vector3 from = transform.Position();
  const float dx = Position.x - from.x;
  const float dy = Position.y - from.y;
  const float length = std::hypot(dx, dy);
  // A seat at the glow's own place gives no direction; the glow then keeps pointing left.
  float degrees = 0.0f;
  if (length > 0.0f) {
    const float cosine = std::clamp(-dx / length, -1.0f, 1.0f);  // against (-1, 0)
    degrees = std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
  }
  transform.SetRotation(degrees);
}

}  // namespace table

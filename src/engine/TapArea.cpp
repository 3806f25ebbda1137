/*
 * Tests points against a rectangle worked out from the transform on each call, so moving or
 * scaling the object needs no update here. Contains ignores whether the area is active; Tap checks
 * that but takes no point, so its caller must do the hit test first.
 */
#include "engine/TapArea.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

#include <cmath>
#include <utility>

namespace engine {

void TapArea::SetSize(float width, float height) {
  const auto valid = [](float size) { return std::isfinite(size) && size >= 0.0f; };
  // One bad value refuses both, so width and height change together or not at all.
  if (!valid(width) || !valid(height)) {
    Log().warn("tap area size {} x {} refused on \"{}\"", width, height, GetGameObject().Name());
    return;
  }
  width_ = width;
  height_ = height;
}

bool TapArea::Contains(Vector3 worldPoint) const {
  const Vector3 scale = GetTransform().LossyScale();
  const Vector3 centre = GetTransform().Position() + Scale(offset_, scale);
  // A width of 2 at scale -1.5 gives a half width of 1.5; without fabs a mirrored area would
  // contain nothing.
  const float halfWidth = std::fabs(width_ * scale.x) / 2.0f;
  const float halfHeight = std::fabs(height_ * scale.y) / 2.0f;
  return halfWidth > 0.0f && halfHeight > 0.0f && std::fabs(worldPoint.x - centre.x) <= halfWidth &&
         std::fabs(worldPoint.y - centre.y) <= halfHeight;
}

TapArea::ListenerId TapArea::AddListener(Listener listener) {
  return listeners_.Add(std::move(listener));
}

void TapArea::RemoveListener(ListenerId id) { listeners_.Remove(id); }

void TapArea::RemoveAllListeners() { listeners_.Clear(); }

bool TapArea::Tap() {
  if (!IsActiveAndEnabled()) {
    return false;
  }
  listeners_.Notify(*this);
  return true;
}

}  // namespace engine

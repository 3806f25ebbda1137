#include "engine/Input.h"

#include "engine/Engine.h"
#include "engine/TapArea.h"

#include <algorithm>
#include <iterator>

namespace engine {

void Input::BeginFrame() {
  backThisFrame_ = backPending_;
  backPending_ = false;
}

bool Input::TapAt(Vector3 worldPoint) {
  // Found in drawing order, so the last match is the one on top.
  const std::vector<TapArea*> areas = engine_.FindObjectsOfType<TapArea>();
  const auto topmost = std::find_if(areas.rbegin(), areas.rend(), [&](const TapArea* area) {
    return area->IsActiveAndEnabled() && area->Contains(worldPoint);
  });
  return topmost != areas.rend() && (*topmost)->Tap();
}

}  // namespace engine

/*
 * Keeps NaN out of the stored position: std::clamp would let it through, since comparisons with
 * NaN are false.
 */
#include "engine/ScrollContent.h"

#include "engine/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ScrollContent::SetScrollPosition(float position) {
  if (std::isnan(position)) {
    Log().warn("scroll position NaN refused; keeping {}", position_);
    return;
  }
  position_ = std::clamp(position, 0.0f, 1.0f);
}

}  // namespace engine

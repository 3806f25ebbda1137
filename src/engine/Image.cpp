/*
 * Stores the fill amount, refusing NaN.
 */
#include "engine/Image.h"

#include "engine/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::SetFillAmount(float amount) {
  // std::clamp would let NaN through, since every comparison with it is false.
  if (std::isnan(amount)) {
    Log().warn("fill amount NaN refused; keeping {}", fillAmount_);
    return;
  }
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace engine

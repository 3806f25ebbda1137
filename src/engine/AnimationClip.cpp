/*
 * Evaluates a track at a given time by interpolating between its two surrounding keys.
 */
#include "engine/AnimationClip.h"

#include <algorithm>

namespace engine {

Vector3 AnimationTrack::Evaluate(double time) const {
  if (keys.empty()) {
    return {};
  }
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](double t, const Keyframe& key) { return t < key.time; });
  if (next == keys.begin()) {
    return keys.front().value;
  }
  if (next == keys.end()) {
    return keys.back().value;
  }
  const Keyframe& previous = *std::prev(next);
  // upper_bound found a strictly later key, so the divisor is above zero. Keys at 0 and 2 give
  // 0.25 at time 0.5.
  const double fraction = (time - previous.time) / (next->time - previous.time);
  return previous.value + (next->value - previous.value) * static_cast<float>(fraction);
}

}  // namespace engine

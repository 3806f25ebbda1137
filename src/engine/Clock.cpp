/*
 * Advances scaled and real time frame by frame, keeping the frame-end totals apart from the
 * readings that due calls may temporarily override.
 */
#include "engine/Clock.h"

namespace engine {

void Clock::BeginFrame(double unscaledSeconds) {
  const double step = unscaledSeconds > 0.0 ? unscaledSeconds : 0.0;
  ++frameCount_;
  unscaledDeltaTime_ = step;
  deltaTime_ = step * timeScale_;
  frameUnscaledTime_ += step;
  frameTime_ += deltaTime_;
  RestoreFrameTimes();
}

void Clock::RestoreFrameTimes() {
  time_ = frameTime_;
  unscaledTime_ = frameUnscaledTime_;
}

}  // namespace engine

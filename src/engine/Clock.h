// The engine's one clock. The caller drives it (the window's main loop with real frame
// times, tests and the simulator with chosen steps); game logic only reads it, so nothing
// in the game ever reads the wall clock or sleeps.
#pragma once

#include <cstdint>

namespace engine {

class Clock {
 public:
  double Time() const { return time_; }                  // scaled seconds since start
  double DeltaTime() const { return deltaTime_; }        // scaled seconds of this frame
  double UnscaledTime() const { return unscaledTime_; }  // real seconds since start
  double UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  double TimeScale() const { return timeScale_; }
  std::int64_t FrameCount() const { return frameCount_; }  // frames begun so far

  // Negative scales are refused and read as 0 (time stands still).
  void SetTimeScale(double scale) { timeScale_ = scale > 0.0 ? scale : 0.0; }

  // Begins a frame that lasts `unscaledSeconds` of real time.
  void BeginFrame(double unscaledSeconds);

  // While a scheduled call runs, the clock reads that call's due time rather than the end
  // of the frame, so a chain of delays does not drift with the frame rate.
  void ReadScaledAs(double time) { time_ = time; }
  void ReadUnscaledAs(double time) { unscaledTime_ = time; }
  void RestoreFrameTimes();

 private:
  double time_ = 0.0;
  double deltaTime_ = 0.0;
  double unscaledTime_ = 0.0;
  double unscaledDeltaTime_ = 0.0;
  double frameTime_ = 0.0;
  double frameUnscaledTime_ = 0.0;
  double timeScale_ = 1.0;
  std::int64_t frameCount_ = 0;
};

}  // namespace engine

#include "app/WindowLoop.h"

#include "engine/Log.h"
#include "render/InputRouter.h"
#include "render/ScreenLayout.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace app {
namespace {

constexpr double kShortestFrame = 1.0 / 120.0;  // seconds: a cap when the display gives no vsync
constexpr int kLongestSleep = 5000;             // milliseconds between idle wake-ups

double Seconds(Uint64 ticks) {
  return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// CLOCK_PROCESS_CPUTIME_ID counts the renderer's own threads too; CLOCK_THREAD_CPUTIME_ID
// only the main thread, where the game's logic and draw calls run.
double CpuSeconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

WindowLoop::WindowLoop(engine::Engine& engine, render::Window& window, render::FontBook& fonts,
                       LoopOptions options)
    : engine_(engine),
      window_(window),
      drawer_(window.Renderer(), fonts),
      router_(engine, window),
      options_(std::move(options)) {
  if (options_.script) {
    script_.emplace(engine_, window_, router_, std::move(*options_.script));
    options_.script.reset();
  }
  if (options_.frameStatsFile) {
    frameStats_.open(*options_.frameStatsFile);
    if (!frameStats_) {
      engine::Log().error("cannot write frame times to {}", *options_.frameStatsFile);
    }
    frameStats_ << "game_time_s cpu_ms wall_ms moving main_thread_before_present_ms\n";
  }
}

int WindowLoop::Run() {
  // Input, drawing and the script act on the game's engine, also while other engines (the
  // bots' phones of a practice room) exist in the process.
  const engine::Engine::Scope scope(engine_);
  window_.UpdateSize(engine_.GetScreen());
  Uint64 last = SDL_GetPerformanceCounter();
  bool first = true;
  while (running_) {
    {
      const render::ScreenLayout shown(engine_, window_.Box(), drawer_.Text());
      SDL_Event event;
      const bool mayWait = !first && !engine_.NeedsEveryFrame();
      const auto handle = [&] {
        if (event.type == SDL_WINDOWEVENT) {
          drawer_.Invalidate();  // resized, uncovered or restored: draw the picture anew
        }
        running_ = router_.Handle(event, shown) && running_;
      };
      if (mayWait) {
        PaintAhead();
      }
      if (mayWait && SDL_WaitEventTimeout(&event, WaitBudgetMilliseconds()) != 0) {
        handle();
      }
      while (SDL_PollEvent(&event) != 0) {
        handle();
      }
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const FrameStart start{CpuSeconds(CLOCK_PROCESS_CPUTIME_ID),
                           CpuSeconds(CLOCK_THREAD_CPUTIME_ID), now};
    // The first frame lasts one frame length: the time spent starting up is not game time.
    double frame = first ? engine_.FrameLength() : Seconds(now - last);
    if (const std::optional<double> task = NextTaskTime()) {
      // A slow frame stops at the next scripted moment, so every step happens at its time
      // and input it sends is seen before the game moves on.
      frame = std::clamp(*task - GameTime(), 0.0, frame);
    }
    engine_.Step(frame);
    last = now;
    first = false;

    const render::ScreenLayout layout(engine_, window_.Box(), drawer_.Text());
    // A frame that shows what the last one showed is neither drawn nor presented again,
    // unless a script step (which may take a screenshot) needs the picture now and the
    // renderer does not keep it between frames.
    if (!drawer_.KeepsFrame() && (ScriptStepDue() || ScreenshotDue())) {
      drawer_.Invalidate();
    }
    const bool changed = drawer_.Compose(engine_, window_.Box(), layout);
    if (changed) {
      drawer_.Execute();
    }
    RunScriptSteps(layout);
    if (ScreenshotDue()) {
      screenshotTaken_ = true;
      Screenshot(*options_.screenshotFile);
    }
    const bool moving = engine_.NeedsEveryFrame();
    window_.SetVsync(moving);
    const double threadBeforePresent = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    if (changed) {
      window_.Present(drawer_.DrawnAreas());
    }
    if (frameStats_.is_open()) {
      RecordFrame(start, threadBeforePresent, moving);
    }
    if (Finished()) {
      break;
    }
    const double spent = Seconds(SDL_GetPerformanceCounter() - now);
    if (moving && spent < kShortestFrame) {
      SDL_Delay(static_cast<Uint32>((kShortestFrame - spent) * 1000.0));
    }
  }
  return failed_ ? 1 : 0;
}

// Idle time paints the pictures the table will need, a slice at a time and only when the
// next call is well ahead, so that the frames of a deal never stop to paint a card. Slices
// shorter than a frame still add no noticeable wait to input, and finish the table's
// pictures within its first seconds instead of keeping a waiting table busy for ten.
void WindowLoop::PaintAhead() {
  constexpr double kPaintingSlice = 0.012;  // seconds of an idle moment spent painting
  constexpr int kQuietEnough = 30;          // milliseconds to the next task, at least
  if (WaitBudgetMilliseconds() <= kQuietEnough) {
    return;  // the game's clock stands still while painting, so the budget does too
  }
  const Uint64 start = SDL_GetPerformanceCounter();
  while (Seconds(SDL_GetPerformanceCounter() - start) < kPaintingSlice &&
         drawer_.Pictures().PaintAhead()) {
  }
}

std::optional<double> WindowLoop::NextTaskTime() const {
  std::optional<double> next;
  if (script_) {
    next = script_->NextTime();
  }
  if (options_.screenshotFile && !screenshotTaken_) {
    next = std::min(next.value_or(options_.screenshotAt), options_.screenshotAt);
  }
  return next;
}

int WindowLoop::WaitBudgetMilliseconds() {
  double wait = static_cast<double>(kLongestSleep) / 1000.0;
  if (const std::optional<double> call = engine_.SecondsUntilNextCall()) {
    wait = std::min(wait, *call);
  }
  if (const std::optional<double> task = NextTaskTime()) {
    wait = std::min(wait, *task - GameTime());
  }
  return std::max(0, static_cast<int>(std::ceil(wait * 1000.0)));
}

void WindowLoop::RecordFrame(const FrameStart& start, double threadBeforePresent, bool moving) {
  const double cpuMs = (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - start.processCpu) * 1000.0;
  const double wallMs = Seconds(SDL_GetPerformanceCounter() - start.wall) * 1000.0;
  const double mainMs = (threadBeforePresent - start.threadCpu) * 1000.0;
  frameStats_ << GameTime() << ' ' << cpuMs << ' ' << wallMs << ' ' << (moving ? 1 : 0) << ' '
              << mainMs << '\n';
}

bool WindowLoop::ScriptStepDue() const { return script_ && script_->StepDue(GameTime()); }

bool WindowLoop::ScreenshotDue() const {
  return options_.screenshotFile && !screenshotTaken_ && GameTime() >= options_.screenshotAt;
}

bool WindowLoop::Finished() const {
  const bool screenshotDone = !options_.screenshotFile || screenshotTaken_;
  const bool scriptDone = !script_ || script_->Finished();
  const bool anyTask = options_.screenshotFile || script_;
  return anyTask && screenshotDone && scriptDone;
}

void WindowLoop::RunScriptSteps(const render::ScreenLayout& layout) {
  if (!script_) {
    return;
  }
  script_->RunDueSteps(GameTime(), layout);
  failed_ = failed_ || script_->Failed();
  running_ = running_ && !script_->Aborted();
}

void WindowLoop::Screenshot(const std::string& file) {
  if (!window_.SavePng(file)) {
    failed_ = true;
  }
}

}  // namespace app

#include "app/WindowLoop.h"

#include "engine/Log.h"
#include "render/InputRouter.h"
#include "render/ScreenLayout.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace app {
namespace {

constexpr double kShortestFrame = 1.0 / 120.0;  // seconds: a cap when the display gives no vsync
constexpr int kLongestSleep = 5000;             // milliseconds between idle wake-ups

double Seconds(Uint64 ticks) {
  return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

WindowLoop::WindowLoop(engine::Engine& engine, render::Window& window, render::FontBook& fonts,
                       LoopOptions options)
    : engine_(engine),
      window_(window),
      drawer_(window.Renderer(), fonts),
      router_(engine, window),
      options_(std::move(options)) {}

int WindowLoop::Run() {
  window_.UpdateSize(engine_.GetScreen());
  Uint64 last = SDL_GetPerformanceCounter();
  bool first = true;
  while (running_) {
    {
      const render::ScreenLayout shown(engine_, window_.Box(), drawer_.Text());
      SDL_Event event;
      const bool mayWait = !first && !engine_.NeedsEveryFrame();
      if (mayWait && SDL_WaitEventTimeout(&event, WaitBudgetMilliseconds()) != 0) {
        running_ = router_.Handle(event, shown) && running_;
      }
      while (SDL_PollEvent(&event) != 0) {
        running_ = router_.Handle(event, shown) && running_;
      }
    }
    const Uint64 now = SDL_GetPerformanceCounter();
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
    drawer_.Draw(engine_, window_.Box(), layout);
    RunScriptSteps(layout);
    if (options_.screenshotFile && !screenshotTaken_ && GameTime() >= options_.screenshotAt) {
      screenshotTaken_ = true;
      Screenshot(*options_.screenshotFile);
    }
    const bool moving = engine_.NeedsEveryFrame();
    window_.SetVsync(moving);
    window_.Present();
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

std::optional<double> WindowLoop::NextTaskTime() const {
  std::optional<double> next;
  if (options_.script) {
    next = options_.script->NextTime();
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

bool WindowLoop::Finished() const {
  const bool screenshotDone = !options_.screenshotFile || screenshotTaken_;
  const bool scriptDone = !options_.script || options_.script->Finished();
  const bool anyTask = options_.screenshotFile || options_.script;
  return anyTask && screenshotDone && scriptDone;
}

void WindowLoop::RunScriptSteps(const render::ScreenLayout& layout) {
  if (!options_.script) {
    return;
  }
  for (const render::ScriptStep& step : options_.script->TakeNext(GameTime())) {
    switch (step.action) {
      case render::ScriptStep::Action::Click:
        PushClick({step.x, step.y});
        break;
      case render::ScriptStep::Action::Tap:
        if (const render::LaidOutElement* element = layout.Find(step.argument);
            element == nullptr || !router_.PressControl(*element->object)) {
          engine::Log().warn("script: no shown control named \"{}\" takes a press now",
                             step.argument);
        }
        break;
      case render::ScriptStep::Action::Key:
        PushKey(step.argument);
        break;
      case render::ScriptStep::Action::Type:
        PushText(step.argument);
        break;
      case render::ScriptStep::Action::Screenshot:
        Screenshot(step.argument);
        break;
      case render::ScriptStep::Action::ExpectScene:
        if (engine_.ActiveSceneName() != step.argument) {
          engine::Log().error("script: at {:.2f} s the scene is \"{}\", not \"{}\"", step.at,
                              engine_.ActiveSceneName(), step.argument);
          failed_ = true;
          running_ = false;
        }
        break;
    }
  }
}

// Scripted input goes through the event queue, so it takes the same path as the player's.
void WindowLoop::PushClick(SDL_Point windowPoint) {
  for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = SDL_GetWindowID(window_.Handle());
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = windowPoint.x;
    event.button.y = windowPoint.y;
    SDL_PushEvent(&event);
  }
}

void WindowLoop::PushKey(const std::string& keyName) {
  const SDL_Keycode key = SDL_GetKeyFromName(keyName.c_str());
  if (key == SDLK_UNKNOWN) {
    engine::Log().warn("script: no key is named \"{}\"", keyName);
    return;
  }
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.windowID = SDL_GetWindowID(window_.Handle());
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = key;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  SDL_PushEvent(&event);
}

void WindowLoop::PushText(const std::string& text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  event.text.windowID = SDL_GetWindowID(window_.Handle());
  // One event holds a short piece; longer text would be cut mid-character, so it is refused.
  if (text.size() >= sizeof(event.text.text)) {
    engine::Log().warn("script: typed text longer than {} bytes is not sent",
                       sizeof(event.text.text) - 1);
    return;
  }
  std::memcpy(event.text.text, text.c_str(), text.size() + 1);
  SDL_PushEvent(&event);
}

void WindowLoop::Screenshot(const std::string& file) {
  if (!window_.SavePng(file)) {
    failed_ = true;
  }
}

}  // namespace app

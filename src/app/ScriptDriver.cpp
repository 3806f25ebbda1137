/*
 * Carries out due script steps as SDL events, direct presses through the router, PNG files or
 * checks of the active scene. Pushed events only wait in SDL's queue when RunDueSteps returns, so
 * a scene check in the same batch as a click runs before that click is handled. A tap reaches the
 * router at once instead. Failures are kept in two flags that nothing here clears.
 */
#include "app/ScriptDriver.h"

#include "engine/Log.h"

#include <cstring>
#include <utility>

namespace app {

ScriptDriver::ScriptDriver(engine::Engine& engine, render::Window& window,
                           render::InputRouter& router, render::InputScript script)
    : engine_(engine), window_(window), router_(router), script_(std::move(script)) {}

// A step at 2.0 s is not due at 1.99 but is at 2.0 or at any later frame, so frame times need not
// match the script's. With no step left the answer is false.
bool ScriptDriver::StepDue(double gameTime) const {
  const std::optional<double> next = script_.NextTime();
  return next && *next <= gameTime;
}

void ScriptDriver::RunDueSteps(double gameTime, const render::ScreenLayout& layout) {
  for (const render::ScriptStep& step : script_.TakeNext(gameTime)) {
    switch (step.action) {
      case render::ScriptStep::Action::Click:
        PushClick({step.x, step.y});
        break;
      case render::ScriptStep::Action::Tap:
        Tap(step.argument, layout);
        break;
      case render::ScriptStep::Action::Key:
        PushKey(step.argument);
        break;
      case render::ScriptStep::Action::Type:
        PushText(step.argument);
        break;
      case render::ScriptStep::Action::Screenshot:
        // The save stands before failed_ in the || so that an earlier failure does not
        // short-circuit it and skip this screenshot.
        failed_ = !window_.SavePng(step.argument) || failed_;
        break;
      case render::ScriptStep::Action::ExpectScene:
        ExpectScene(step);
        break;
    }
  }
}

void ScriptDriver::Tap(const std::string& objectName, const render::ScreenLayout& layout) {
  const render::LaidOutElement* element = layout.Find(objectName);
  // A name not in the layout or a refused press only logs a warning; failed_ stays as it was and
  // the script goes on.
  if (element == nullptr || !router_.PressControl(*element->object)) {
    engine::Log().warn("script: no shown control named \"{}\" takes a press now", objectName);
  }
}

void ScriptDriver::ExpectScene(const render::ScriptStep& step) {
  if (engine_.ActiveSceneName() == step.argument) {
    return;
  }
  engine::Log().error("script: at {:.2f} s the scene is \"{}\", not \"{}\"", step.at,
                      engine_.ActiveSceneName(), step.argument);
  // A failed screenshot sets failed_ alone, while a wrong scene sets aborted_ too.
  failed_ = true;
  aborted_ = true;
}

// Scripted input goes through the event queue, so it takes the same path as the player's.
void ScriptDriver::PushClick(SDL_Point windowPoint) {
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

void ScriptDriver::PushKey(const std::string& keyName) {
  const SDL_Keycode key = SDL_GetKeyFromName(keyName.c_str());
  if (key == SDLK_UNKNOWN) {
    engine::Log().warn("script: no key is named \"{}\"", keyName);
    return;
  }
  SDL_Event event{};
  // Only the press is queued, with no release and no text event after it.
  event.type = SDL_KEYDOWN;
  event.key.windowID = SDL_GetWindowID(window_.Handle());
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = key;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  SDL_PushEvent(&event);
}

void ScriptDriver::PushText(const std::string& text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  event.text.windowID = SDL_GetWindowID(window_.Handle());
  // One event holds a short piece; longer text would be cut mid-character, so it is refused.
  if (text.size() >= sizeof(event.text.text)) {
    engine::Log().warn("script: typed text longer than {} bytes is not sent",
                       sizeof(event.text.text) - 1);
    return;
  }
  // The extra byte is the terminating zero; the size check above leaves room for it, so in SDL2's
  // 32-byte array 31 bytes of text just fit.
  std::memcpy(event.text.text, text.c_str(), text.size() + 1);
  SDL_PushEvent(&event);
}

}  // namespace app

// Replays a script of timed input into the game's window: clicks, keys and typed text go
// through the window's event queue (the same path as the player's), taps press a shown
// control by name, and screenshots and scene checks look at what the frame shows. The main
// loop asks it when its next step falls due and hands it each drawn frame.
#pragma once

#include "engine/Engine.h"
#include "render/InputRouter.h"
#include "render/InputScript.h"
#include "render/ScreenLayout.h"
#include "render/Window.h"

#include <SDL.h>

#include <optional>
#include <string>

namespace app {

class ScriptDriver {
 public:
  ScriptDriver(engine::Engine& engine, render::Window& window, render::InputRouter& router,
               render::InputScript script);

  // The game time of the next step; empty once every step ran.
  std::optional<double> NextTime() const { return script_.NextTime(); }
  bool StepDue(double gameTime) const;
  bool Finished() const { return script_.Finished(); }
  // Runs the steps due by `gameTime` against the frame just drawn.
  void RunDueSteps(double gameTime, const render::ScreenLayout& layout);
  // A screenshot could not be written or a scene check failed: the run fails.
  bool Failed() const { return failed_; }
  // A scene check failed: the run ends at once.
  bool Aborted() const { return aborted_; }

 private:
  void PushClick(SDL_Point windowPoint);
  void PushKey(const std::string& keyName);
  void PushText(const std::string& text);
  void Tap(const std::string& objectName, const render::ScreenLayout& layout);
  void ExpectScene(const render::ScriptStep& step);

  engine::Engine& engine_;
  render::Window& window_;
  render::InputRouter& router_;
  render::InputScript script_;
  bool failed_ = false;
  bool aborted_ = false;
};

}  // namespace app

// The game's main loop in its window: delivers the window's events, steps the engine with
// real frame times, draws, and presents. While anything moves it runs at the display's
// pace (vsync); when nothing needs a frame it sleeps until the next scheduled call, the
// next scripted step or the player's next input. It hands each drawn frame to the script's
// driver when there is a script, writes a screenshot at a given time, and ends when those
// are done. Owned by main; runs on the main thread.
#pragma once

#include "app/ScriptDriver.h"
#include "engine/Engine.h"
#include "render/FontBook.h"
#include "render/InputRouter.h"
#include "render/InputScript.h"
#include "render/SceneDrawer.h"
#include "render/Window.h"

#include <fstream>
#include <optional>
#include <string>

namespace app {

struct LoopOptions {
  std::optional<std::string> screenshotFile;  // written once, then the loop ends
  double screenshotAt = 0.0;                  // seconds of game time; 0: after the first frame
  std::optional<render::InputScript> script;  // the loop ends after its last step
  std::optional<std::string> frameStatsFile;  // one line per frame: its times, for benchmarks
};

class WindowLoop {
 public:
  WindowLoop(engine::Engine& engine, render::Window& window, render::FontBook& fonts,
             LoopOptions options);

  // Runs until the window closes, the game quits or the screenshot and script are done;
  // returns the exit code (1 if a screenshot could not be written).
  int Run();
  void RequestQuit() { running_ = false; }

 private:
  void DeliverEvents(bool mayWait);
  int WaitBudgetMilliseconds();
  // The game time of the next scripted step or screenshot, if any is left.
  std::optional<double> NextTaskTime() const;
  void RunScriptSteps(const render::ScreenLayout& layout);
  void Screenshot(const std::string& file);
  bool Finished() const;
  void PaintAhead();
  bool ScriptStepDue() const;  // a script step falls due in this frame
  bool ScreenshotDue() const;  // the --screenshot picture is to be taken in this frame
  struct FrameStart {
    double processCpu;  // seconds of CPU time
    double threadCpu;
    Uint64 wall;  // SDL performance counter ticks
  };
  // Writes one frame's game time, CPU and wall milliseconds of work (stepping, drawing and
  // presenting, not waiting for input), whether anything was moving, and the main thread's
  // CPU milliseconds before presenting (the game's own work, without the rasterizer's).
  void RecordFrame(const FrameStart& start, double threadBeforePresent, bool moving);
  double GameTime() const { return engine_.GetClock().UnscaledTime(); }

  engine::Engine& engine_;
  render::Window& window_;
  render::SceneDrawer drawer_;
  render::InputRouter router_;
  LoopOptions options_;
  std::optional<ScriptDriver> script_;
  std::ofstream frameStats_;
  bool running_ = true;
  bool screenshotTaken_ = false;
  bool failed_ = false;
};

}  // namespace app

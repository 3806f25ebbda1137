// A recording of play to replay: timed clicks, taps on named controls, keys, typed text
// and screenshots, read from a small text file, one step a line:
//
//   1.5 click 400 300      a click at window coordinates (pixels from the top-left)
//   2.0 tap DealButton     a press of the shown control of that name, whatever lies over it
//   2.5 key Escape         a key press, by SDL key name
//   3.0 type Alice         text typed into the focused field
//   4.0 screenshot a.png   a PNG of the window
//   5.0 expect-scene LevelScene   fails the run unless that scene is the active one
//
// Times are seconds of game time from the start. Blank lines and lines starting with '#'
// are skipped. Parsing reports the first bad line; a script is never half-read.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace render {

struct ScriptStep {
  enum class Action { Click, Tap, Key, Type, Screenshot, ExpectScene };

  double at = 0.0;  // seconds of game time
  Action action = Action::Click;
  int x = 0;  // Click: window pixels from the left
  int y = 0;  // Click: window pixels from the top
  // Tap: object name; Key: key name; Type: text; Screenshot: file; ExpectScene: scene name
  std::string argument;
};

class InputScript {
 public:
  // The steps in time order (steps at the same time keep their order), or nothing with
  // `error` naming the line and what is wrong with it.
  static std::optional<InputScript> Parse(std::istream& text, std::string& error);
  // Refuses what FileProblem names.
  static std::optional<InputScript> Load(const std::string& file, std::string& error);
  // Why `file` cannot be a script: missing, not a regular file, larger than kLargestScript.
  static std::optional<std::string> FileProblem(const std::string& file);
  static constexpr std::uintmax_t kLargestScript =
      std::uintmax_t{1024} * 1024;  // bytes: far above any script

  const std::vector<ScriptStep>& Steps() const { return steps_; }
  // The earliest steps due by `time` not yet handed out: all those sharing the first due
  // time, so that input sent by one moment is seen before the steps of the next.
  std::vector<ScriptStep> TakeNext(double time);
  // When the next step falls due; empty once every step was taken.
  std::optional<double> NextTime() const;
  bool Finished() const { return next_ >= steps_.size(); }

 private:
  std::vector<ScriptStep> steps_;
  std::size_t next_ = 0;
};

}  // namespace render

/*
 * Reads a script into time-ordered steps and hands them out as the clock advances. Load refuses
 * unsuitable files before opening them and passes the text to Parse, which stops at the first bad
 * line and otherwise sorts the steps by time. From then on the steps stay as they are and only an
 * index moves forward, so a step is handed out once.
 */
#include "render/InputScript.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>
#include <utility>

namespace render {
namespace {

std::optional<ScriptStep::Action> ActionNamed(const std::string& word) {
  using Action = ScriptStep::Action;
  static constexpr std::pair<std::string_view, Action> kActions[] = {
      {"click", Action::Click},
      {"tap", Action::Tap},
      {"key", Action::Key},
      {"type", Action::Type},
      {"screenshot", Action::Screenshot},
      {"expect-scene", Action::ExpectScene},
  };
  const auto* found = std::find_if(std::begin(kActions), std::end(kActions),
                                   [&word](const auto& entry) { return entry.first == word; });
  if (found == std::end(kActions)) {
    return std::nullopt;
  }
  return found->second;
}

// Skips leading blanks and trims trailing ones, including the carriage return of a Windows line
// ending, but keeps inner spaces; the result is empty when nothing is left.
std::string Rest(std::istringstream& line) {
  std::string rest;
  std::getline(line >> std::ws, rest);
  while (!rest.empty() && (rest.back() == '\r' || rest.back() == ' ' || rest.back() == '\t')) {
    rest.pop_back();
  }
  return rest;
}

// One line as a step, or the reason it is not one.
std::optional<ScriptStep> ParseLine(const std::string& text, std::string& problem) {
  std::istringstream line(text);
  ScriptStep step;
  std::string word;
  // The finite check also protects the later sort, whose ordering a NaN would break.
  if (!(line >> step.at) || !std::isfinite(step.at) || step.at < 0.0) {
    problem = "expected a time in seconds (0 or more) first";
    return std::nullopt;
  }
  if (!(line >> word)) {
    problem = "expected an action after the time";
    return std::nullopt;
  }
  const std::optional<ScriptStep::Action> action = ActionNamed(word);
  if (!action) {
    problem = "unknown action \"" + word + "\" (click, tap, key, type, screenshot or expect-scene)";
    return std::nullopt;
  }
  step.action = *action;
  if (step.action == ScriptStep::Action::Click) {
    // Rest must come back empty, so "click 400 300 5" is refused; it is reached only once both
    // numbers were read and are in range.
    if (!(line >> step.x >> step.y) || step.x < 0 || step.y < 0 || !Rest(line).empty()) {
      problem = "click takes two window coordinates, 0 or more";
      return std::nullopt;
    }
    return step;
  }
  step.argument = Rest(line);
  if (step.argument.empty()) {
    problem = word + " needs an argument";
    return std::nullopt;
  }
  return step;
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::istream& text, std::string& error) {
  InputScript script;
  std::string line;
  for (int number = 1; std::getline(text, line); ++number) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    // Skipped lines still advance the number, so an error names the line as an editor counts it.
    if (first == std::string::npos || line[first] == '#') {
      continue;
    }
    std::string problem;
    std::optional<ScriptStep> step = ParseLine(line, problem);
    if (!step) {
      error = "line " + std::to_string(number) + ": " + problem;
      return std::nullopt;
    }
    script.steps_.push_back(std::move(*step));
  }
  // Steps may be written out of order: times 2, 1, 1 become 1, 1, 2, with the two at 1 left in
  // file order.
  std::stable_sort(script.steps_.begin(), script.steps_.end(),
                   [](const ScriptStep& a, const ScriptStep& b) { return a.at < b.at; });
  return script;
}

std::optional<std::string> InputScript::FileProblem(const std::string& file) {
  std::error_code status;
  const std::filesystem::file_status kind = std::filesystem::status(file, status);
  if (status) {
    return "cannot read " + file + ": " + status.message();
  }
  // Checked before anything is opened, since reading a pipe or device could block or never end.
  if (kind.type() != std::filesystem::file_type::regular) {
    return "cannot read " + file + ": not a regular file";
  }
  const std::uintmax_t size = std::filesystem::file_size(file, status);
  if (status) {
    return "cannot read " + file + ": " + status.message();
  }
  if (size > kLargestScript) {
    return "cannot read " + file + ": larger than " + std::to_string(kLargestScript / 1024) +
           " KiB";
  }
  return std::nullopt;
}

std::optional<InputScript> InputScript::Load(const std::string& file, std::string& error) {
  if (std::optional<std::string> problem = FileProblem(file)) {
    error = std::move(*problem);
    return std::nullopt;
  }
  std::ifstream text(file);
  if (!text) {
    error = "cannot read " + file + ": " + std::generic_category().message(errno);
    return std::nullopt;
  }
  std::optional<InputScript> script = Parse(text, error);
  if (!script) {
    // Parse knows only the line number, so the file name is put in front of it here.
    error = file + ", " + error;
  }
  return script;
}

// With steps at 1, 1 and 2, a call at time 5 returns the two at 1, the next call the one at 2, and
// a third nothing; catching up takes repeated calls until the result is empty.
std::vector<ScriptStep> InputScript::TakeNext(double time) {
  std::vector<ScriptStep> due;
  if (next_ >= steps_.size() || steps_[next_].at > time) {
    return due;
  }
  const double moment = steps_[next_].at;
  // Exact comparison works because moment is a copy of a stored time, with no arithmetic done on
  // it.
  while (next_ < steps_.size() && steps_[next_].at == moment) {
    due.push_back(steps_[next_++]);
  }
  return due;
}

std::optional<double> InputScript::NextTime() const {
  if (Finished()) {
    return std::nullopt;
  }
  return steps_[next_].at;
}

}  // namespace render

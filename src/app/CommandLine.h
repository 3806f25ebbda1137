// Reads a program's command line with CLI11: none when the program should go on, else the
// code to exit with at once (0 after the help text, `badArguments` after a message saying
// what was wrong).
#pragma once

#include <CLI/CLI.hpp>

#include <optional>

namespace app {

inline std::optional<int> ParseCommandLine(CLI::App& app, int argc, char** argv, int badArguments) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::ParseError& error) {
    app.exit(error);
    return badArguments;
  }
  return std::nullopt;
}

}  // namespace app

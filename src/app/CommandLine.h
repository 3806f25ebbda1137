// Reading the programs' command lines with CLI11: the parse with its exit codes, and the
// checks more than one program applies.
#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

namespace app {

// A seed is digits only: a minus sign would otherwise wrap round to a huge seed without a word.
inline const CLI::Validator kSeedDigits(
    [](const std::string& text) -> std::string {
      const bool digits =
          !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
      return digits ? std::string() : "a seed is a whole number from 0 to 2^64 - 1, not " + text;
    },
    "SEED");

// None when the program should go on, else the code to exit with at once (0 after the help
// text, `badArguments` after a message saying what was wrong).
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

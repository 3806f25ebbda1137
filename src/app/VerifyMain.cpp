// blackjack-verify: checks a hand history round by round against the proof each round
// carries (docs/FAIRNESS.md): one line per failing round, then a summary. Exit codes: 0
// every round sound, 1 a round or line failed, 2 the file cannot be read.
#include "app/CommandLine.h"
#include "fair/HistoryVerifier.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <fstream>
#include <optional>
#include <string>

namespace {

constexpr int kFailedRounds = 1;
constexpr int kUnreadable = 2;

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Checks every round of a hand history against the dealer's revealed seeds"};
  std::string file;
  app.add_option("FILE", file, "the history: one JSON object per line")->required();
  if (const std::optional<int> exitCode = app::ParseCommandLine(app, argc, argv, kUnreadable)) {
    return *exitCode;
  }
  std::ifstream lines(file);
  if (!lines) {
    fmt::print(stderr, "cannot read {}\n", file);
    return kUnreadable;
  }
  fair::HistoryVerifier verifier;
  std::string line;
  while (std::getline(lines, line)) {
    verifier.Feed(line);
  }
  if (lines.bad()) {
    fmt::print(stderr, "reading {} failed part way\n", file);
    return kUnreadable;
  }
  for (const std::string& failure : verifier.Failures()) {
    fmt::print("{}\n", failure);
  }
  fmt::print("{}\n", verifier.Summary());
  return verifier.Failures().empty() ? 0 : kFailedRounds;
}

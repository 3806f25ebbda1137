// blackjack-sim: plays rounds at the real single-player table, headless, pressing the
// table's own controls as a player would, and reports what happened. A seed replays the
// same cards and choices; --history writes every round as a JSON line.
#include "app/CommandLine.h"
#include "sim/BasicStrategyPolicy.h"
#include "sim/RandomPolicy.h"
#include "sim/Simulation.h"
#include "sim/StandPolicy.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>

namespace {

constexpr int kBadArguments = 2;

std::unique_ptr<sim::Policy> MakePolicy(const std::string& name) {
  if (name == "random") {
    return std::make_unique<sim::RandomPolicy>();
  }
  if (name == "basic") {
    return std::make_unique<sim::BasicStrategyPolicy>();
  }
  return std::make_unique<sim::StandPolicy>();
}

// A one-line bar on standard error, redrawn at most every 1/2 % of the run.
class ProgressBar {
 public:
  explicit ProgressBar(long long total) : total_(total) {}
  void Show(long long done) {
    const int permille = total_ > 0 ? static_cast<int>(done * 1000 / total_) : 1000;
    if (permille < shown_ + 5 && done != total_) {
      return;
    }
    shown_ = permille;
    const int filled = permille * 40 / 1000;
    std::fprintf(stderr, "\r[%s%s] %5.1f%%",
                 std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 std::string(static_cast<std::size_t>(40 - filled), ' ').c_str(), permille / 10.0);
    if (done == total_) {
      std::fputc('\n', stderr);
    }
  }

 private:
  long long total_;
  int shown_ = -1000;
};

void PrintReport(const sim::SimulationReport& report, double seconds) {
  fmt::print("rounds: {}\n", report.rounds);
  fmt::print("hands: {}\n", report.hands);
  fmt::print("staked: {}\npaid: {}\n", report.staked, report.paid);
  fmt::print("return to player: {:.4f} (95% interval {:.4f} to {:.4f})\n", report.ReturnToPlayer(),
             report.ReturnToPlayer() - report.ReturnHalfWidth95(),
             report.ReturnToPlayer() + report.ReturnHalfWidth95());
  fmt::print("free-coin grants: {}\n", report.grants);
  for (const auto& [outcome, count] : report.outcomes) {
    fmt::print("  {}: {}\n", outcome, count);
  }
  fmt::print("rounds per second: {:.0f}\n", seconds > 0 ? double(report.rounds) / seconds : 0.0);
  if (report.stalled) {
    fmt::print("the table stopped answering after {} rounds\n", report.rounds);
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Plays blackjack rounds at the real table, headless, and reports the results"};
  long long rounds = 0;
  std::optional<std::uint64_t> seed;
  std::string policy = "random";
  std::string historyFile;
  app.add_option("--rounds", rounds, "rounds to play")
      ->required()
      ->check(CLI::Range(1LL, 1000000000000LL));
  app.add_option("--seed", seed, "replays the same cards and choices");
  app.add_option("--policy", policy, "how the player plays")
      ->check(CLI::IsMember({"random", "basic", "stand"}));
  app.add_option("--history", historyFile, "write every round as a JSON line to this file");
  if (const std::optional<int> exitCode = app::ParseCommandLine(app, argc, argv, kBadArguments)) {
    return *exitCode;
  }

  std::ofstream history;
  std::vector<char> buffer(1 << 20);
  if (!historyFile.empty()) {
    history.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    history.open(historyFile, std::ios::out | std::ios::trunc);
    if (!history) {
      fmt::print(stderr, "cannot write the history to {}\n", historyFile);
      return kBadArguments;
    }
  }
  sim::Simulation::LineSink sink;
  if (history.is_open()) {
    sink = [&history](std::string_view line) { history << line << '\n'; };
  }
  const std::uint64_t usedSeed = seed.value_or(std::random_device{}());
  sim::Simulation simulation(usedSeed, MakePolicy(policy), sink);
  ProgressBar bar(rounds);
  const bool onTerminal = isatty(STDERR_FILENO) != 0;
  const auto started = std::chrono::steady_clock::now();
  const sim::SimulationReport report = simulation.Run(
      rounds, onTerminal
                  ? std::function<void(long long)>([&bar](long long done) { bar.Show(done); })
                  : std::function<void(long long)>());
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
  history.flush();
  if (!historyFile.empty() && !history) {
    fmt::print(stderr, "writing the history to {} failed\n", historyFile);
    return 1;
  }
  fmt::print("seed: {}\n", usedSeed);
  PrintReport(report, elapsed.count());
  return report.stalled ? 1 : 0;
}

// blackjack-load: bot phones against a running blackjack-server, at human pace, on
// loopback. Prints what it measured and ends with one summary line; fails (exit 1) when a
// well-behaved bot's press was lost or refused or a bot could not play.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "load/LoadRun.h"
#include "net/WebSocketUrl.h"

namespace {

constexpr int kBadArguments = 2;

bool IsLoopback(const std::string& host) {
  return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

// CPU seconds and resident memory of a process, from /proc.
struct ProcessUse {
  double cpuSeconds = 0;
  long rssKb = 0;
  bool known = false;
};

ProcessUse ReadProcess(int pid) {
  ProcessUse use;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) {
    return use;
  }
  // Fields after the command name (which may hold spaces) start after the last ')'.
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  long long utime = 0;
  long long stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) {
      utime = std::stoll(field);
    } else if (i == 15) {
      stime = std::stoll(field);
    }
  }
  use.cpuSeconds = static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) {
      use.rssKb = std::stol(line.substr(6));
    }
  }
  use.known = true;
  return use;
}

void RaiseOpenFileLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Plays bot phones at human pace against a blackjack-server on loopback"};
  load::LoadOptions options;
  int seconds = 30;
  int serverPid = 0;
  app.add_option("--url", options.url, "the server, ws://127.0.0.1:PORT/")->required();
  app.add_option("--players", options.players, "bot phones")
      ->capture_default_str()
      ->check(CLI::Range(1, 20000));
  app.add_option("--duration", seconds, "seconds of pressing")
      ->capture_default_str()
      ->check(CLI::Range(1, 3600));
  app.add_option("--server-pid", serverPid, "the server's process, for its CPU and memory");
  app.add_option("--seed", options.seed, "the bots' pauses")->capture_default_str();
  CLI11_PARSE(app, argc, argv);
  options.duration = std::chrono::seconds(seconds);

  std::string error;
  const auto url = net::WebSocketUrl::Parse(options.url, &error);
  if (!url) {
    fmt::print(stderr, "bad --url: {}\n", error);
    return kBadArguments;
  }
  if (!IsLoopback(url->host)) {
    fmt::print(stderr, "the load runs against loopback only, not {}\n", url->host);
    return kBadArguments;
  }
  RaiseOpenFileLimit();

  const auto before = serverPid > 0 ? ReadProcess(serverPid) : ProcessUse{};
  const auto botsBefore = ReadProcess(getpid());
  const auto start = std::chrono::steady_clock::now();
  ProcessUse after;
  ProcessUse botsAfter;
  double wall = 0;
  options.whileAllPlay = [&] {
    wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    after = serverPid > 0 ? ReadProcess(serverPid) : ProcessUse{};
    botsAfter = ReadProcess(getpid());
  };
  const auto report = load::RunLoad(options);

  fmt::print("connected players {} seated {} rooms {}\n", report.connected, report.seated,
             report.rooms);
  fmt::print("presses {} arrivals {} max {:.1f} ms\n", report.presses, report.arrivals,
             report.maxMs);
  if (before.known && after.known) {
    // What the server grew by with every bot playing, per bot.
    const double perPlayer =
        report.connected > 0 ? static_cast<double>(after.rssKb - before.rssKb) / report.connected
                             : 0.0;
    fmt::print(
        "server cpu {:.1f}% of one core over {:.1f} s, rss {} KB, {:.1f} KB more per player\n",
        100.0 * (after.cpuSeconds - before.cpuSeconds) / wall, wall, after.rssKb, perPlayer);
  }
  if (botsBefore.known && botsAfter.known) {
    // The bots share one thread: near a whole core, their own delays show in the latencies.
    fmt::print("bots cpu {:.1f}% of one core\n",
               100.0 * (botsAfter.cpuSeconds - botsBefore.cpuSeconds) / wall);
  }
  if (!report.firstError.empty()) {
    fmt::print("first error: {}\n", report.firstError);
  }
  fmt::print("players {} rounds {} p50 {:.1f} ms p99 {:.1f} ms errors {}\n", report.connected,
             report.rounds, report.p50Ms, report.p99Ms, report.errors);
  return report.errors == 0 && report.connected == options.players ? 0 : 1;
}

// blackjack-sim: plays rounds at the real single-player table, headless, pressing the
// table's own controls as a player would, and reports what happened. A seed replays the
// same cards and choices; --history writes every round as a JSON line. With --players N,
// N phones share one table in this process, phone 1 hosting, and --history names a folder
// that receives each phone's own history; --social has the bots also chat, send emotions
// and gifts at random moments. --lan-host and --lan-join play one phone of a local-network
// room in this process; --lan-list prints the local network's rooms. With --online URL the
// phones (one, or --players N) play at a room of the game server, through their tables' own
// online sessions.
#include "app/CommandLine.h"
#include "app/LanListing.h"
#include "net/RoomAddress.h"
#include "net/WebSocketUrl.h"
#include "platform/GameStore.h"
#include "platform/SettingsFile.h"
#include "services/OperatorSettings.h"
#include "sim/BasicStrategyPolicy.h"
#include "sim/HintPolicy.h"
#include "sim/LanTable.h"
#include "sim/OnlineRoom.h"
#include "sim/RandomPolicy.h"
#include "sim/SharedTableRoom.h"
#include "sim/Simulation.h"
#include "sim/StandPolicy.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>

namespace {

// Returned for command lines the checks refuse, and also when a history file or folder cannot be
// opened for writing before play starts. A write that fails later gives 1 instead.
constexpr int kBadArguments = 2;
constexpr int kNoStore = 6;  // as the game: the data folder is in use or cannot be saved to

// Compares the name with three known ones and hands out the standing player for anything else. A
// misspelt name would therefore play quietly as "stand"; the IsMember check on --policy in main is
// what keeps such names out. Each call builds a new object, so phones do not share a policy.
std::unique_ptr<sim::Policy> MakePolicy(const std::string& name) {
  if (name == "random") {
    return std::make_unique<sim::RandomPolicy>();
  }
  if (name == "basic") {
    return std::make_unique<sim::BasicStrategyPolicy>();
  }
  if (name == "hint") {
    return std::make_unique<sim::HintPolicy>();
  }
  return std::make_unique<sim::StandPolicy>();
}

// A one-line bar on standard error, redrawn at most every 1/2 % of the run.
class ProgressBar {
 public:
  explicit ProgressBar(long long total) : total_(total) {}
  void Show(long long done) {
    // Works in thousandths with integers: 505 of 1000 rounds gives 505, which is drawn as 20
    // filled cells and 50.5%. A total of zero counts as complete, which avoids dividing by zero.
    // The largest round count main accepts, 10^12, still fits in a long long after the
    // multiplication.
    const int permille = total_ > 0 ? static_cast<int>(done * 1000 / total_) : 1000;
    // After a redraw at 500 the next one comes at 505 or later. The last round is let through
    // whatever the step, so the bar ends full and the line gets its newline.
    if (permille < shown_ + 5 && done != total_) {
      return;
    }
    shown_ = permille;
    const int filled = permille * 40 / 1000;
    std::fprintf(stderr, "\r[%s%s] %5.1f%%",
                 std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 std::string(static_cast<std::size_t>(40 - filled), ' ').c_str(), permille / 10.0);
    // The carriage return keeps redrawing the same line; the newline at the end stops later output
    // from landing on top of the bar.
    if (done == total_) {
      std::fputc('\n', stderr);
    }
  }

 private:
  long long total_;
  // Far enough below zero that the first call passes the step test and draws, even at 0%.
  int shown_ = -1000;
};

// The interval is the measured return plus and minus the same half width. The rate falls back to 0
// when no time was measured, and a stalled run still prints its figures, followed by a line saying
// how far it got.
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

// Opens one history file per phone in `folder`: phone1.jsonl ... phoneN.jsonl.
bool OpenPhoneHistories(const std::string& folder, int phones,
                        std::vector<std::unique_ptr<std::ofstream>>& files) {
  std::error_code failed;
  // The error_code overload does not throw. Its result is not looked at, because a folder that
  // could not be made shows up below when the first file in it fails to open.
  std::filesystem::create_directories(folder, failed);
  for (int number = 1; number <= phones; ++number) {
    const std::filesystem::path path =
        std::filesystem::path(folder) / fmt::format("phone{}.jsonl", number);
    // Opening truncates, so an earlier run's file of the same name is emptied here. Each stream
    // sits behind a unique_ptr, so its address stays the same while the vector grows; the sinks
    // made later hold that address.
    auto file = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc);
    if (!*file) {
      fmt::print(stderr, "cannot write a phone's history to {}\n", path.string());
      return false;
    }
    files.push_back(std::move(file));
  }
  return true;
}

// Each phone's history sink, writing to `files`.
std::vector<sim::LineSink> HistorySinks(const std::vector<std::unique_ptr<std::ofstream>>& files) {
  std::vector<sim::LineSink> sinks;
  sinks.reserve(files.size());
  for (const auto& file : files) {
    // The sink borrows the stream, so `files` must outlive whatever holds the sinks. Both callers
    // declare `files` before the room for that reason. Lines end in a plain newline without a
    // flush, which leaves them in the stream's buffer until FlushHistories.
    sinks.emplace_back([out = file.get()](std::string_view line) { *out << line << '\n'; });
  }
  return sinks;
}

// A stream keeps its failed state, so one test after the flush also catches a write that failed in
// the middle of the run. With no histories the loop has nothing to do and the answer is true.
bool FlushHistories(const std::vector<std::unique_ptr<std::ofstream>>& files,
                    const std::string& where) {
  for (const auto& file : files) {
    file->flush();
    if (!*file) {
      fmt::print(stderr, "writing a phone's history to {} failed\n", where);
      return false;
    }
  }
  return true;
}

// What the shared report prints besides the room's own counts. It is a separate copy because the
// settings holding the same values are moved into the room before the report is printed.
struct RunFacts {
  std::uint64_t seed;
  int phones;
  bool social;
};

void PrintSharedReport(const sim::SharedTableReport& report, const RunFacts& facts,
                       double seconds) {
  fmt::print("seed: {}\nphones: {}\nshared rounds: {}\n", facts.seed, facts.phones, report.rounds);
  fmt::print("shared rounds per second: {:.0f}\n",
             seconds > 0 ? double(report.rounds) / seconds : 0.0);
  if (facts.social) {
    fmt::print("chat lines: {}\nemotions: {}\ngifts asked for: {}\n", report.social.lines,
               report.social.emotions, report.social.gifts);
  }
  if (report.stalled) {
    fmt::print("the shared table stopped after {} rounds\n", report.rounds);
  }
}

// Plays the rounds, writes out the histories and prints the report; none when a history
// could not be written.
template <class Room>
std::optional<sim::SharedTableReport> PlayAndReport(
    Room& room, long long rounds, const std::vector<std::unique_ptr<std::ofstream>>& files,
    const std::string& where, const RunFacts& facts) {
  // The clock stops before the histories are flushed, so the printed rate leaves out that last
  // write. The steady clock is not disturbed when the system time is changed.
  const auto started = std::chrono::steady_clock::now();
  const sim::SharedTableReport report = room.Run(rounds);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
  // Flushing comes before printing, so a run whose history is incomplete prints no report that
  // could pass for a good one.
  if (!FlushHistories(files, where)) {
    return std::nullopt;
  }
  PrintSharedReport(report, facts, elapsed.count());
  return report;
}

// Returns 2 when a phone's history cannot be opened, 1 when writing one fails or the table stalls,
// else 0. From main, a joinLate or leaveAt of 0 means the option was not given, as both options
// start at 1.
int RunSharedTable(const std::string& policy, std::uint64_t seed, long long rounds, int players,
                   int joinLate, int leaveAt, bool social, const std::string& historyFolder) {
  std::vector<std::unique_ptr<std::ofstream>> files;
  if (!historyFolder.empty() && !OpenPhoneHistories(historyFolder, players, files)) {
    return kBadArguments;
  }
  sim::SharedTableSettings settings;
  settings.phones = players;
  settings.seed = seed;
  settings.joinLateAfter = joinLate;
  settings.leaveAt = leaveAt;
  settings.social = social;
  // The name is captured by value, so the factory does not depend on this function's parameter,
  // and each call makes a fresh policy.
  settings.makePolicy = [policy] { return MakePolicy(policy); };
  settings.histories = HistorySinks(files);
  sim::SharedTableRoom room(std::move(settings));
  const std::optional<sim::SharedTableReport> report =
      PlayAndReport(room, rounds, files, historyFolder, {seed, players, social});
  if (!report) {
    return 1;
  }
  fmt::print("message bytes per round: {:.0f}\n",
             report->rounds > 0 ? double(report->bytes) / double(report->rounds) : 0.0);
  return report->stalled ? 1 : 0;
}

// Phones at a room of the game server. One phone writes its history to the file named;
// several (--players) each to its own file in the folder named.
int RunOnlineTable(const std::string& policy, std::uint64_t seed, long long rounds,
                   sim::OnlineRoomSettings settings, bool historyFolder,
                   const std::string& history) {
  std::vector<std::unique_ptr<std::ofstream>> files;
  // This flag tells whether --players was given, not whether a history was asked for. It decides
  // how the text in `history` is read: as a folder with a file per phone, or as one file. An empty
  // text opens nothing, and the list of sinks stays empty.
  if (historyFolder) {
    if (!history.empty() && !OpenPhoneHistories(history, settings.phones, files)) {
      return kBadArguments;
    }
  } else if (!history.empty()) {
    files.push_back(std::make_unique<std::ofstream>(history, std::ios::out | std::ios::trunc));
    if (!*files.back()) {
      fmt::print(stderr, "cannot write the history to {}\n", history);
      return kBadArguments;
    }
  }
  settings.seed = seed;
  settings.makePolicy = [policy] { return MakePolicy(policy); };
  settings.histories = HistorySinks(files);
  // Has to be taken before the next line moves the settings away; reading them afterwards would be
  // reading a moved-from object.
  const RunFacts facts{seed, settings.phones, settings.social};
  sim::OnlineRoom room(std::move(settings));
  const std::optional<sim::SharedTableReport> report =
      PlayAndReport(room, rounds, files, history, facts);
  // The test for a missing report comes first, so an empty optional is not dereferenced. A failed
  // history and a stalled room both end in 1.
  return !report || report->stalled ? 1 : 0;
}

// The command line keeps host and join from being set together. The port and time scale are used
// by a host only; the phone number and resume file belong to a joiner. Phone numbers for joiners
// start at 2 because the host is phone 1.
struct LanOptions {
  bool host = false;
  std::string join;  // HOST:PORT
  std::uint16_t port = 0;
  double timeScale = 1.0;
  int phone = 2;
  std::string resumeFile;  // where a joiner keeps its resume token between runs

  bool Wanted() const { return host || !join.empty(); }
};

// Fills in where the phone's room is; an empty text, else why the address is refused.
std::string PlaceLanPhone(const LanOptions& lan, sim::LanTableSettings& settings) {
  // A host needs no address, so the operator's settings are loaded only for a joiner.
  if (lan.host) {
    settings.port = lan.port;
    settings.timeScale = lan.timeScale;
    return {};
  }
  const auto operatorSettings = services::OperatorSettings::Load(platform::SettingsFile());
  const net::RoomAddress::Parsed parsed =
      net::RoomAddress::Parse(lan.join, static_cast<std::uint16_t>(operatorSettings.lanRoomPort));
  // The caller takes an empty text as success, so a refusal is noticed only if the parser's error
  // has words in it.
  if (!parsed.address) {
    return parsed.error;
  }
  settings.address = parsed.address->host;
  settings.port = parsed.address->port;
  return {};
}

// The token an earlier run of this phone kept, or nothing.
std::string ReadResumeToken(const std::string& path) {
  std::ifstream file(path);
  std::string token;
  // Reads the first word only, which drops the newline written after the token. A file that does
  // not exist leaves the token empty, so a phone's first run joins without any message.
  file >> token;
  // Sound means exactly 64 hexadecimal digits; a token cut to 63 is refused and the phone joins
  // afresh. The cast matters because isxdigit is undefined for negative char values.
  const bool sound = token.size() == 64 && std::all_of(token.begin(), token.end(), [](char c) {
                       return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                     });
  if (!token.empty() && !sound) {
    fmt::print(stderr, "{} holds no resume token; joining afresh\n", path);
  }
  return sound ? token : std::string();
}

// The balance after the last settled round or grant of a history, if it has one.
std::optional<int> LastBalanceIn(const std::string& path) {
  std::ifstream file(path);
  std::optional<int> balance;
  for (std::string line; std::getline(file, line);) {
    // Parsing with exceptions turned off gives a discarded value for a broken line, which is not
    // an object and is passed over. If a killed phone left a line saying 950 and then half a line,
    // the answer is 950.
    const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
    if (entry.is_object() && entry.contains("balance_after") &&
        entry["balance_after"].is_number_integer()) {
      // Each match replaces the one before it, so the last line that carries a balance decides.
      balance = entry["balance_after"].get<int>();
    }
  }
  return balance;
}

// Plays one phone of a network room. Returns 2 for a refused address or a history that cannot be
// opened, 1 when the room cannot open, the history fails or the room stalls, and 3 when the run
// ends with an error of its own.
int RunLanPhone(const LanOptions& lan, const std::string& policy, std::uint64_t seed,
                long long rounds, const std::string& historyFile) {
  sim::LanTableSettings settings;
  settings.phone = sim::SharedTableRoom::PhoneSettings(lan.host ? 1 : lan.phone, seed);
  settings.phone.policy = MakePolicy(policy);
  if (const std::string refused = PlaceLanPhone(lan, settings); !refused.empty()) {
    fmt::print(stderr, "{}\n", refused);
    return kBadArguments;
  }
  // A joiner coming back presents its earlier token, plays on from the balance its history
  // ends with and adds to that history.
  std::ios::openmode historyMode = std::ios::out | std::ios::trunc;
  if (!lan.resumeFile.empty()) {
    settings.resumeToken = ReadResumeToken(lan.resumeFile);
    // Both are needed to carry on: a token for the seat and a history for the balance. Without a
    // sound token the history is truncated like any new run's.
    if (!settings.resumeToken.empty() && !historyFile.empty()) {
      // A history without a balance in it leaves the phone's starting balance as PhoneSettings
      // made it.
      settings.phone.balance = LastBalanceIn(historyFile).value_or(settings.phone.balance);
      historyMode = std::ios::out | std::ios::app;
    }
  }
  // Declared before the table, since the table's settings hold a sink that refers to it; the table
  // is destroyed first.
  std::ofstream history;
  if (!historyFile.empty()) {
    history.open(historyFile, historyMode);
    if (!history) {
      fmt::print(stderr, "cannot write the history to {}\n", historyFile);
      return kBadArguments;
    }
    // Each line reaches the file at once, so a killed phone keeps every round it settled.
    settings.phone.history = [&history](std::string_view line) { history << line << std::endl; };
  }
  sim::LanTable table(std::move(settings));
  if (!lan.resumeFile.empty()) {
    // Set before Open, so the callback is in place when the room answers. Each token replaces the
    // one in the file, and the temporary stream closes at the end of the statement, which puts the
    // token on disk while play goes on.
    table.OnWelcome([path = lan.resumeFile](const std::string& token) {
      std::ofstream(path, std::ios::out | std::ios::trunc) << token << '\n';
    });
  }
  if (const std::string error = table.Open(); !error.empty()) {
    fmt::print(stderr, "cannot open the room: {}\n", error);
    return 1;
  }
  if (lan.host) {
    // Printed from the table, not from the options, because port 0 asks for a free port and the
    // number is known only after Open.
    fmt::print("listening on port {}\n", table.Port());
    // Output to a pipe is buffered, so without the flush a script waiting for the port would not
    // see it until the run was over.
    std::fflush(stdout);
  }
  const sim::LanTableReport report = table.Run(rounds);
  // No flush is needed first: every line was already flushed as it was written, and a failure
  // along the way is still recorded in the stream.
  if (!historyFile.empty() && !history) {
    fmt::print(stderr, "writing the history to {} failed\n", historyFile);
    return 1;
  }
  fmt::print("seed: {}\nshared rounds: {}\n", seed, report.rounds);
  if (!lan.host) {
    fmt::print("message bytes per round: {:.0f}\n",
               report.rounds > 0 ? double(report.bytes) / double(report.rounds) : 0.0);
  }
  // Comes after the figures, so a run that broke off still shows what it managed. The error is
  // tested before the stall, and so 3 wins when both are set.
  if (!report.error.empty()) {
    fmt::print(stderr, "{}\n", report.error);
    return 3;
  }
  if (report.stalled) {
    fmt::print("the room stopped after {} rounds\n", report.rounds);
    return 1;
  }
  return 0;
}

}  // namespace

// Reads the options, then takes the first mode that applies: listing rooms, online, one network
// phone, a shared table, and last a single player alone. The checks between them rely on this
// order, since each mode returns before the next is considered.
int main(int argc, char** argv) {
  CLI::App app{"Plays blackjack rounds at the real table, headless, and reports the results"};
  long long rounds = 0;
  // Optional, so that a seed of 0 given on purpose differs from none given.
  std::optional<std::uint64_t> seed;
  std::string policy = "random";
  std::string historyFile;
  // 0 stands for "not given", because the option itself accepts only 2 to 5.
  int players = 0;
  int joinLate = 0;
  int leaveAt = 0;
  bool listRooms = false;
  bool social = false;
  LanOptions lan;
  std::optional<std::uint16_t> beaconPort;
  app.add_option("--rounds", rounds, "rounds to play")->check(CLI::Range(1LL, 1000000000000LL));
  app.add_option("--seed", seed, "replays the same cards and choices (0 to 2^64 - 1)")
      ->check(app::kSeedDigits);
  std::string dataFolder;
  app.add_option("--data-dir", dataFolder,
                 "play on the game's stored data in this folder instead of in memory");
  app.add_option("--policy", policy, "how the player plays")
      ->check(CLI::IsMember({"random", "basic", "hint", "stand"}));
  app.add_option("--history", historyFile,
                 "write every round as a JSON line to this file (with --players: a folder)");
  auto* playersOption =
      app.add_option("--players", players, "phones at one shared table")->check(CLI::Range(2, 5));
  app.add_option("--join-late", joinLate, "the last phone joins after this many rounds")
      ->check(CLI::Range(1, 1000000000))
      ->needs(playersOption);
  app.add_option("--leave-at", leaveAt, "the last phone leaves in the middle of this round")
      ->check(CLI::Range(1, 1000000000))
      ->needs(playersOption);
  auto* hostOption = app.add_flag("--lan-host", lan.host, "host a local-network room: one phone");
  auto* joinOption =
      app.add_option("--lan-join", lan.join, "join the room at HOST:PORT as one phone")
          ->excludes(hostOption)
          ->excludes(playersOption);
  hostOption->excludes(playersOption);
  app.add_option("--port", lan.port, "the room's port (0 or none: a free one)")->needs(hostOption);
  app.add_option("--time-scale", lan.timeScale,
                 "the room's game clock, times real time; joiners follow it")
      ->check(CLI::Range(0.1, 1000.0))
      ->needs(hostOption);
  app.add_option("--phone", lan.phone, "which phone of the room this is (asks for seat N - 1)")
      ->check(CLI::Range(2, 5))
      ->needs(joinOption);
  app.add_option("--resume-file", lan.resumeFile,
                 "keep the room's resume token here and present it when run again")
      ->needs(joinOption);
  app.add_flag("--lan-list", listRooms, "print the local network's rooms heard within 2 s");
  app.add_option("--beacon-port", beaconPort, "the rooms' beacon port (else the settings')")
      ->check(CLI::Range(1, 65535));
  std::string online;
  std::string privateRoom;
  auto* onlineOption = app.add_option("--online", online,
                                      "play at a room of the game server at this ws or wss "
                                      "address (with --players: that many phones)");
  std::string caFile;
  app.add_option("--ca-file", caFile, "wss: a PEM file of authorities trusted besides the system's")
      ->check(CLI::ExistingFile)
      ->needs(onlineOption);
  app.add_option("--room", privateRoom, "the private room to join online (1 to 9 digits)")
      ->check(CLI::Validator(
          [](const std::string& id) {
            const bool digits = !id.empty() && id.size() <= 9 &&
                                id.find_first_not_of("0123456789") == std::string::npos;
            return digits ? std::string() : std::string("a room is 1 to 9 digits");
          },
          "DIGITS"))
      ->needs(onlineOption);
  onlineOption->excludes(hostOption)->excludes(joinOption);
  app.add_flag("--social", social, "the bots also chat, send emotions and gifts");
  if (const std::optional<int> exitCode = app::ParseCommandLine(app, argc, argv, kBadArguments)) {
    return *exitCode;
  }
  if (listRooms) {
    const auto settings = services::OperatorSettings::Load(platform::SettingsFile());
    return app::PrintRoomsHeard(
        beaconPort.value_or(static_cast<std::uint16_t>(settings.lanBeaconPort)),
        std::chrono::seconds(2));
  }
  // Checked here instead of being marked required, because --lan-list has to work without it. The
  // option starts at 1, so 0 can only mean it was left out.
  if (rounds == 0) {
    fmt::print(stderr, "--rounds is required\n");
    return kBadArguments;
  }

  // With --join-late 10, leaving at 10 is refused and 11 is accepted. Either option alone passes.
  if (players > 0 && joinLate > 0 && leaveAt > 0 && leaveAt <= joinLate) {
    fmt::print(stderr, "--leave-at must come after --join-late: the phone is not there yet\n");
    return kBadArguments;
  }
  if (!online.empty()) {
    std::string refusal;
    // The parsed result is dropped and the session is given the original text. Parsing here gives
    // a clear refusal before any history file is emptied.
    if (!net::WebSocketUrl::Parse(online, &refusal)) {
      fmt::print(stderr, "--online: {}\n", refusal);
      return kBadArguments;
    }
    if (joinLate > 0 || leaveAt > 0) {
      fmt::print(stderr, "--join-late and --leave-at are for a table in this process\n");
      return kBadArguments;
    }
    sim::OnlineRoomSettings settings;
    settings.url = online;
    settings.privateRoom = privateRoom;
    settings.trustedCertificates = caFile;
    settings.phones = players > 0 ? players : 1;
    settings.social = social;
    return RunOnlineTable(policy, seed.value_or(std::random_device{}()), rounds,
                          std::move(settings), players > 0, historyFile);
  }
  // Online play has already returned, so only --players can satisfy this. It also turns down
  // --social for a single network phone.
  if (social && players == 0) {
    fmt::print(stderr, "--social needs a shared table (--players or --online)\n");
    return kBadArguments;
  }
  if (lan.Wanted()) {
    return RunLanPhone(lan, policy, seed.value_or(std::random_device{}()), rounds, historyFile);
  }
  if (players > 0) {
    return RunSharedTable(policy, seed.value_or(std::random_device{}()), rounds, players, joinLate,
                          leaveAt, social, historyFile);
  }

  std::ofstream history;
  std::vector<char> buffer(1 << 20);
  if (!historyFile.empty()) {
    // The buffer has to be set before the file is opened, as the standard library may ignore it
    // afterwards. One mebibyte keeps long runs from making a system call for every few lines.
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
  // Kept in a variable because it is used to play and then printed, so that a run with a drawn
  // seed can be repeated with --seed.
  const std::uint64_t usedSeed = seed.value_or(std::random_device{}());
  // Exactly one of the two simulations is filled, depending on --data-dir, and the reference below
  // hides which. `store` is declared ahead of them and so lasts until after the simulation is
  // gone.
  std::optional<platform::GameStore> store;
  std::optional<sim::Simulation> stored;
  std::optional<sim::Simulation> inMemory;
  if (!dataFolder.empty()) {
    std::string error;
    store = platform::GameStore::Open(platform::DataFolder(dataFolder), error);
    if (!store) {
      fmt::print(stderr, "blackjack-sim: {}\n", error);
      return kNoStore;
    }
    stored.emplace(
        usedSeed, MakePolicy(policy),
        sim::Simulation::Stores{std::move(store->preferences), std::move(store->records)});
  } else {
    inMemory.emplace(usedSeed, MakePolicy(policy), sink);
  }
  sim::Simulation& simulation = stored ? *stored : *inMemory;
  ProgressBar bar(rounds);
  // Standard error sent to a file or pipe gets no bar, which would fill it with carriage returns.
  // The simulation then receives an empty function.
  const bool onTerminal = isatty(STDERR_FILENO) != 0;
  const auto started = std::chrono::steady_clock::now();
  const sim::SimulationReport report = simulation.Run(
      rounds, onTerminal
                  ? std::function<void(long long)>([&bar](long long done) { bar.Show(done); })
                  : std::function<void(long long)>());
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
  history.flush();
  // The name is tested too, so the stream's state counts only when a history was asked for.
  if (!historyFile.empty() && !history) {
    fmt::print(stderr, "writing the history to {} failed\n", historyFile);
    return 1;
  }
  fmt::print("seed: {}\n", usedSeed);
  PrintReport(report, elapsed.count());
  return report.stalled ? 1 : 0;
}

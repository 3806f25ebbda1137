/*
 * Plays one bot phone at a networked table in real time, as host or joiner. A host must Open
 * successfully before Run, which makes the hub and the engine; a joiner connects inside Run. Each
 * pass of Run polls, acts, checks the room and the rounds, waits briefly and advances the phone by
 * the real time that passed, until the rounds have settled, the room is lost or play stalls.
 */
#include "sim/LanTable.h"

#include "engine/Log.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace sim {

namespace {

using Seconds = std::chrono::duration<double>;

constexpr double kSettling = 12.0;     // game seconds for the last round to settle
constexpr double kPatience = 120.0;    // game seconds with no round finished
constexpr Seconds kLongestWait{0.02};  // real time between looks at the network
constexpr Seconds kJoinTimeout{10.0};  // real time for the host to welcome a joiner
constexpr Seconds kFarewell{60.0};     // real time the host waits for the joiners to leave

// The host's round number in a settled round's entry, 0 in any other line.
long long TableRoundOf(std::string_view line) {
  constexpr std::string_view kKey = "\"table_round\":";
  const std::size_t at = line.find(kKey);
  long long round = 0;
  if (at != std::string_view::npos) {
    const char* first = line.data() + at + kKey.size();
    // Parsing stops at the first non-digit, so "table_round":17, gives 17. A space after the colon
    // would leave 0, so the line must be compact JSON.
    std::from_chars(first, line.data() + line.size(), round);
  }
  return round;
}

BotPhoneSettings Noting(BotPhoneSettings phone, LineSink noter) {
  phone.history = std::move(noter);
  return phone;
}

}  // namespace

// phone_ takes settings.phone away, so the class must declare it after the members that read from
// it. Its history callback holds this, so the table must stay at one address.
LanTable::LanTable(LanTableSettings settings)
    : number_(settings.phone.number),
      address_(std::move(settings.address)),
      port_(settings.port),
      timeScale_(settings.timeScale),
      resumeToken_(std::move(settings.resumeToken)),
      frameLength_(settings.phone.frameLength),
      history_(std::move(settings.phone.history)),
      phone_(Noting(std::move(settings.phone),
                    [this](std::string_view line) { NoteSettled(line); })) {}

void LanTable::NoteSettled(std::string_view line) {
  // Lines without a round give 0, and max keeps them from lowering the count.
  lastSettled_ = std::max(lastSettled_, TableRoundOf(line));
  if (history_) {
    history_(line);
  }
}

// Returns the error text, or an empty string on success and for a joiner.
std::string LanTable::Open() {
  if (!Hosting()) {
    return {};
  }
  net::TcpHubOptions options;
  options.address = address_.empty() ? "0.0.0.0" : address_;
  options.port = port_;
  options.clockRate = timeScale_;
  net::TcpHub::Listening listening = net::TcpHub::Listen(std::move(options));
  if (!listening.hub) {
    return listening.error;
  }
  hub_ = std::move(listening.hub);
  phone_.Host(*hub_);
  // Must follow Host, which creates the engine whose clock is set here.
  SetClockRate(timeScale_);
  return {};
}

void LanTable::Connect() {
  net::TcpLinkOptions options;
  options.host = address_;
  options.port = port_;
  options.resumeToken = resumeToken_;
  auto link = std::make_unique<net::TcpLink>(std::move(options));
  // link_ and counter_ only observe: the phone owns the counting link, which owns the TCP link.
  link_ = link.get();
  auto counted = std::make_unique<CountingLink>(std::move(link));
  counter_ = counted.get();
  phone_.Join(std::move(counted));
}

// Frames keep their game length whatever the room's rate, so the phones step alike.
void LanTable::SetClockRate(double rate) {
  timeScale_ = rate;
  engine::Engine& engine = phone_.Engine();
  engine.GetClock().SetTimeScale(rate);
  // At rate 4 a frame of 0.5 becomes 0.125, which the clock stretches back to 0.5 game seconds.
  // The rate must not be 0.
  engine.SetFrameLength(frameLength_ / rate);
}

int LanTable::JoinersConnected() const {
  const auto& users = phone_.Wifi().ConnectedUsers;
  return static_cast<int>(std::count_if(users.begin(), users.end(), [](const auto& entry) {
    return entry.first != multiplayer::WifiNetworkManager::kHostPhone;
  }));
}

// False means a room once joined was lost. Before the first welcome it returns true, and Run's
// join timeout decides instead.
bool LanTable::FollowRoom(LanTableReport& report) {
  if (link_->IsOpen()) {
    if (!inRoom_) {
      inRoom_ = true;
      SetClockRate(link_->RoomClockRate());
      if (welcomed_) {
        welcomed_(link_->ResumeToken());
      }
    }
    return true;
  }
  if (inRoom_) {
    report.error = "the connection to the room was lost";
    return false;
  }
  return true;
}

long long LanTable::RoundsSeen() const {
  if (!Hosting()) {
    return lastSettled_;
  }
  const multiplayer::WifiNetworkManager& host = phone_.Wifi();
  // The round in play is not finished: TableRound 8 during a game gives 7.
  return host.TableRound() - (host.GameStarted == 1 ? 1 : 0);
}

void LanTable::Wait(std::chrono::duration<double> limit) {
  // Rounding up turns 0.4 ms into 1 ms; cutting it to 0 would make the loop spin.
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(limit);
  if (hub_) {
    hub_->WaitForActivity(wait);
  } else {
    link_->WaitForActivity(wait);
  }
}

LanTableReport LanTable::Run(long long rounds) {
  LanTableReport report;
  if (!Hosting()) {
    Connect();
  }
  const auto started = std::chrono::steady_clock::now();
  auto last = started;
  double sinceProgress = 0.0;
  // Negative until the wanted rounds are reached, then the game seconds since.
  double settling = -1.0;
  std::optional<std::chrono::steady_clock::time_point> settled;
  while (true) {
    phone_.Poll();
    phone_.Act();
    phone_.Poll();
    if (!Hosting()) {
      if (!FollowRoom(report)) {
        break;
      }
      if (!inRoom_ && last - started > kJoinTimeout) {
        report.error = "the room did not answer";
        break;
      }
    }
    const long long seen = RoundsSeen();
    if (seen > report.rounds) {
      report.rounds = std::min(seen, rounds);
      sinceProgress = 0.0;
    }
    if (seen >= rounds && settling < 0.0) {
      settling = 0.0;
    }
    if (settling >= kSettling) {
      // value_or keeps the first moment, so the host's farewell time runs from there; a joiner
      // leaves at once.
      settled = settled.value_or(last);
      if (!Hosting() || JoinersConnected() == 0 || last - *settled > kFarewell) {
        break;
      }
    }
    if (sinceProgress > kPatience) {
      engine::Log().warn("the room finished no round for {} s", kPatience);
      report.stalled = true;
      break;
    }
    const std::optional<double> due = phone_.NextMoment();
    // The cap keeps the network watched even when the engine has nothing due for longer.
    Wait(std::clamp(due ? Seconds(*due) : kLongestWait, Seconds(0.0), kLongestWait));
    const auto now = std::chrono::steady_clock::now();
    const double real = Seconds(now - last).count();
    last = now;
    // The table's own speed setting applies when its scene starts; the room's rate rules.
    phone_.Engine().GetClock().SetTimeScale(timeScale_);
    phone_.Advance(real);
    // Counted in game time: at scale 10, kPatience runs out after 12 real seconds.
    sinceProgress += real * timeScale_;
    if (settling >= 0.0) {
      settling += real * timeScale_;
    }
  }
  // Only Connect sets the counter, so a host adds no byte count.
  if (counter_ != nullptr) {
    report.bytes = counter_->BytesCarried();
  }
  phone_.Leave();
  return report;
}

}  // namespace sim

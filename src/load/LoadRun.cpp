#include "load/LoadRun.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

#include "net/WebSocketUrl.h"

namespace load {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using error_code = beast::error_code;

constexpr int kLevels = 5;
constexpr int kSeats = 5;
constexpr auto kDrain = std::chrono::seconds(2);  // for the last presses to arrive

class Bot;

// What all bots share: the run's counters and every press in flight.
struct Run {
  explicit Run(const LoadOptions& o) : options(o), random(o.seed) {}

  struct Press {
    Clock::time_point sent;
    int expected = 0;  // other phones in the room when it was sent
    int arrived = 0;
  };

  void Error(std::string what) {
    ++report.errors;
    if (report.firstError.empty()) {
      report.firstError = std::move(what);
    }
  }

  const LoadOptions& options;
  net::WebSocketUrl url;
  tcp::resolver::results_type endpoints;
  std::mt19937_64 random;
  LoadReport report;
  std::vector<std::shared_ptr<Bot>> bots;
  std::map<int, int> roomSizes;  // room number -> bots in it
  std::unordered_map<std::string, Press> presses;
  std::vector<double> latenciesMs;
  bool pressing = false;
  bool ending = false;
};

class Bot : public std::enable_shared_from_this<Bot> {
 public:
  Bot(asio::io_context& io, Run& run, int index)
      : ws_(io), timer_(io), run_(run), index_(index), level_(1 + index % kLevels) {}

  void Start() {
    beast::get_lowest_layer(ws_).expires_after(std::chrono::seconds(10));
    beast::get_lowest_layer(ws_).async_connect(
        run_.endpoints,
        [self = shared_from_this()](error_code e, const tcp::endpoint&) { self->Connected(e); });
  }

  void StartPressing() { SchedulePress(); }
  void Stop() {
    stopped_ = true;
    timer_.cancel();
    error_code ignored;
    beast::get_lowest_layer(ws_).socket().close(ignored);
  }
  bool Entered() const { return room_ != 0; }
  bool Seated() const { return seat_ >= 0; }
  int Room() const { return room_; }

 private:
  void Connected(const error_code& e) {
    if (e) {
      return Fail("connect: " + e.message());
    }
    beast::get_lowest_layer(ws_).expires_never();
    ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
    ws_.async_handshake(
        run_.url.host, "/?level=" + std::to_string(level_),
        [self = shared_from_this()](error_code failure) { self->Upgraded(failure); });
  }

  void Upgraded(const error_code& e) {
    if (e) {
      return Fail("handshake: " + e.message());
    }
    Send(nlohmann::ordered_json{
        {"action", "join_request"},
        {"name", "bot " + std::to_string(index_)},
        {"chips", 100000},
        {"image", ""},
        {"total_games", 0},
        {"invitation_status", 0},
        {"total_win", 0},
        {"room_id",
         ""}}.dump());
    ReadNext();
  }

  void Send(std::string text) {
    outbox_.push_back(std::move(text));
    if (outbox_.size() == 1) {
      WriteNext();
    }
  }

  void WriteNext() {
    ws_.async_write(asio::buffer(outbox_.front()),
                    [self = shared_from_this()](error_code e, std::size_t) {
                      if (e) {
                        return self->Fail("send: " + e.message());
                      }
                      self->outbox_.pop_front();
                      if (!self->outbox_.empty()) {
                        self->WriteNext();
                      }
                    });
  }

  void ReadNext() {
    ws_.async_read(inbox_, [self = shared_from_this()](error_code e, std::size_t) {
      if (e) {
        return self->Fail("connection lost: " + e.message());
      }
      self->Handle(beast::buffers_to_string(self->inbox_.data()));
      self->inbox_.consume(self->inbox_.size());
      self->ReadNext();
    });
  }

  void Handle(const std::string& text) {
    const auto message = nlohmann::json::parse(text, nullptr, false);
    const std::string kind = message.is_object() ? message.value("Kind", "") : "";
    if (kind == "room_entry") {
      Enter(message);
    } else if (kind == "seat_granted") {
      seat_ = message.value("SeatID", -1);
      ++run_.report.seated;
    } else if (kind == "player_joined") {
      taken_[message["Player"].value("SeatID", 0)] = true;
    } else if (kind == "chat") {
      Arrived(message.value("content", ""));
    } else if (kind == "round_finished") {
      ++run_.report.rounds;
    } else if (kind == "error") {
      // A seat someone else got first is the one refusal a polite bot meets; it tries another.
      if (seat_ < 0 && nextSeat_ < kSeats) {
        return AskForSeat();
      }
      run_.Error("refused: " + message.value("Reason", ""));
    }
  }

  void Enter(const nlohmann::json& entry) {
    room_ = entry.value("RoomID", 0);
    ++run_.roomSizes[room_];
    ++run_.report.connected;
    for (const auto& player : entry["Players"]) {
      taken_[player.value("SeatID", 0)] = true;
    }
    AskForSeat();
  }

  void AskForSeat() {
    while (nextSeat_ < kSeats && taken_[nextSeat_]) {
      ++nextSeat_;
    }
    if (nextSeat_ >= kSeats) {
      return run_.Error("no free seat in room " + std::to_string(room_));
    }
    Send(nlohmann::ordered_json{{"action", "seat_request"}, {"seat_id", nextSeat_++}}.dump());
  }

  void SchedulePress() {
    std::uniform_int_distribution<int> pause(500, 3000);
    timer_.expires_after(std::chrono::milliseconds(pause(run_.random)));
    timer_.async_wait([self = shared_from_this()](error_code e) {
      if (!e && !self->stopped_ && self->run_.pressing) {
        self->Press();
        self->SchedulePress();
      }
    });
  }

  void Press() {
    const auto id = std::to_string(index_) + ":" + std::to_string(presses_++);
    run_.presses[id] = Run::Press{Clock::now(), run_.roomSizes[room_] - 1, 0};
    ++run_.report.presses;
    Send(nlohmann::ordered_json{{"action", "Chat"}, {"content", id}}.dump());
  }

  void Arrived(const std::string& id) {
    const auto found = run_.presses.find(id);
    if (found == run_.presses.end()) {
      return run_.Error("a chat line nobody sent: " + id);
    }
    ++found->second.arrived;
    ++run_.report.arrivals;
    run_.latenciesMs.push_back(
        std::chrono::duration<double, std::milli>(Clock::now() - found->second.sent).count());
  }

  void Fail(std::string what) {
    if (stopped_ || run_.ending) {
      return;
    }
    stopped_ = true;
    run_.Error("bot " + std::to_string(index_) + ": " + what);
  }

  websocket::stream<beast::tcp_stream> ws_;
  asio::steady_timer timer_;
  beast::flat_buffer inbox_;
  std::deque<std::string> outbox_;
  Run& run_;
  int index_;
  int level_;
  int room_ = 0;
  int seat_ = -1;
  int nextSeat_ = 0;
  std::array<bool, kSeats> taken_{};
  long long presses_ = 0;
  bool stopped_ = false;
};

double Percentile(std::vector<double>& sorted, double fraction) {
  if (sorted.empty()) {
    return 0;
  }
  const auto rank = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1));
  return sorted[rank];
}

// Runs the loop until `done` holds or `bound` passes, checking every 10 ms.
template <class Done>
bool RunUntil(asio::io_context& io, Clock::duration bound, Done done) {
  const auto end = Clock::now() + bound;
  while (Clock::now() < end) {
    io.run_for(std::chrono::milliseconds(10));
    if (done()) {
      return true;
    }
  }
  return false;
}

void Tally(Run& run) {
  for (const auto& [id, press] : run.presses) {
    if (press.arrived < press.expected) {
      run.Error("press " + id + " reached " + std::to_string(press.arrived) + " of " +
                std::to_string(press.expected) + " phones");
    }
  }
  std::sort(run.latenciesMs.begin(), run.latenciesMs.end());
  run.report.p50Ms = Percentile(run.latenciesMs, 0.50);
  run.report.p99Ms = Percentile(run.latenciesMs, 0.99);
  run.report.maxMs = run.latenciesMs.empty() ? 0 : run.latenciesMs.back();
  run.report.rooms = static_cast<int>(run.roomSizes.size());
}

}  // namespace

LoadReport RunLoad(const LoadOptions& options) {
  asio::io_context io(1);  // before the run: the bots' sockets go first
  Run run(options);
  std::string error;
  auto url = net::WebSocketUrl::Parse(options.url, &error);
  if (!url || url->secure) {
    run.Error(url ? "the load runs over ws:// only" : error);
    return run.report;
  }
  run.url = *url;
  tcp::resolver resolver(io);
  error_code failure;
  run.endpoints = resolver.resolve(url->host, std::to_string(url->port), failure);
  if (failure) {
    run.Error("cannot find " + url->host + ": " + failure.message());
    return run.report;
  }

  // Arrivals spread at the connect rate, then everyone seated before pressing starts, so
  // that every press has a known set of phones to reach.
  const auto spacing = std::chrono::microseconds(1000000 / std::max(1, options.connectsPerSecond));
  for (int i = 0; i < options.players; ++i) {
    run.bots.push_back(std::make_shared<Bot>(io, run, i));
    run.bots.back()->Start();
    io.run_for(spacing);
  }
  RunUntil(io, options.entryBound, [&] {
    return run.report.seated + static_cast<int>(run.report.errors) >= options.players;
  });
  run.pressing = true;
  for (auto& bot : run.bots) {
    if (bot->Seated()) {
      bot->StartPressing();
    }
  }
  RunUntil(io, options.duration, [] { return false; });
  run.pressing = false;
  RunUntil(io, kDrain, [] { return false; });
  run.ending = true;
  for (auto& bot : run.bots) {
    bot->Stop();
  }
  io.run_for(std::chrono::milliseconds(100));
  if (run.report.seated < options.players) {
    run.Error(std::to_string(options.players - run.report.seated) + " bots found no seat");
  }
  Tally(run);
  return run.report;
}

}  // namespace load

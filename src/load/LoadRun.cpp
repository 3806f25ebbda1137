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
#include "social/ChatLine.h"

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
// For the last presses to arrive: a slow machine delays them, only a fault loses them.
constexpr auto kDrainBound = std::chrono::seconds(30);
constexpr int kChips = 100000;  // what a bot brings to the table
constexpr int kBet = 100;       // the table minimum
// A bot's next chat line waits at least this long of the room's game time after its last one
// reached the room. The host lets a sender put 2 lines a second after a burst of 3, on its own
// clock when it handles them; lines handled that far apart earn back what they spend, however
// late a busy server reads them.
constexpr double kChatGapSeconds = 0.5;

class Bot;

// What all bots share: the run's counters and every press in flight.
struct Run {
  explicit Run(const LoadOptions& o) : options(o), random(o.seed) {}

  struct Press {
    Clock::time_point sent;
    int sender = 0;    // the bot's index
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
  std::map<int, int> roomSizes;     // room number -> bots in it
  std::map<int, int> roundsByRoom;  // room number -> the last round it finished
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
  // The bot's last line reached every other phone of its room.
  void LineReached() {
    lineOut_ = false;
    lastReached_ = Clock::now();
    PressWhenPaced();
  }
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
        {"name", Name()},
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
    if (!message.is_object()) {
      return run_.Error("a message that is not a JSON object");
    }
    const std::string kind = message.value("Kind", "");
    if (kind == "RoomEntry") {
      room_ = message.value("RoomID", 0);
      // A room whose clock runs slower than real time holds a sender to a slower pace (the
      // server runs its clocks from 0.01 times real time).
      chatGap_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
          kChatGapSeconds / std::clamp(message.value("TimeScale", 1.0), 0.01, 1.0)));
      ++run_.roomSizes[room_];
      ++run_.report.connected;
    } else if (message.contains("All_Players")) {
      for (const auto& player : message["All_Players"]) {
        if (player.value("PlayerSittedStatus", 0) == 1) {
          taken_[player.value("SeatID", 0)] = true;
        }
      }
      AskForSeat();
    } else if (kind == "SeatTaken") {
      Seated(message.value("SeatID", 0), message.value("Yours", 0) == 1);
    } else if (message.contains("Content")) {
      // A relayed line carries its sender's name; the press id is its text.
      const auto line = social::SplitChatLine(message.value("Content", ""));
      Arrived(line ? line->text : message.value("Content", ""));
    } else if (kind == "BettingOpen" && seat_ >= 0) {
      Send(nlohmann::ordered_json{{"action", "betting"}, {"bet", kBet}, {"chips", kChips}}.dump());
    } else if (message.contains("GameCards") && message.value("InsurenceActive", 0) == 1) {
      NoteDealtCards(message);
      insuranceOpen_ = true;  // the turns start when the offer ends
    } else if (message.contains("GameCards") ||
               (message.size() == 1 && message.contains("SeatID")) ||
               (insuranceOpen_ && message.size() == 2 && message.contains("SeatID") &&
                message.contains("IPAddress"))) {
      // The deal names the first seat to act, the end of the insurance offer or a turn record
      // the next one: a bot stands.
      insuranceOpen_ = false;
      if (message.contains("GameCards")) {
        NoteDealtCards(message);
      }
      const int turn =
          message.contains("GameCards") ? message.value("Turn", -1) : message.value("SeatID", -1);
      // A blackjack may still be handed the turn, but it takes no move.
      if (turn == seat_ && seat_ >= 0 && !blackjack_) {
        Send(nlohmann::ordered_json{{"action", "stand"}}.dump());
      }
    } else if (kind == "RoundFinished") {
      auto& last = run_.roundsByRoom[room_];
      last = std::max(last, message.value("TableRound", 0));
    } else if (kind == "Error" && message.value("Reason", "").starts_with("WifiSeatData:")) {
      SeatRefused();
    } else if (kind == "Error" || kind == "RoomClosed") {
      run_.Error(kind + ": " + message.value("Reason", ""));
    }
  }

  // Whether the bot's two cards of the deal make 21: a card's rank is its index modulo 13
  // (0 the king), an ace counts 11 and a picture card 10.
  void NoteDealtCards(const nlohmann::json& deal) {
    blackjack_ = false;
    if (seat_ < 0) {
      return;
    }
    const auto& cards = deal.value("PlayerCards" + std::to_string(seat_), nlohmann::json::array());
    if (cards.size() != 2) {
      return;
    }
    int total = 0;
    for (const auto& card : cards) {
      const int rank = card.get<int>() % 13;
      total += rank == 1 ? 11 : (rank == 0 || rank >= 10 ? 10 : rank);
    }
    blackjack_ = total == 21;
  }

  // Bots that ask for the same seat at once race for it: the host grants it to one and
  // refuses the others, who ask for the next free one unless a newer ask is out already.
  void SeatRefused() {
    --asksOut_;
    if (seat_ < 0 && asksOut_ == 0) {
      AskForSeat();
    }
  }

  // The host grants a seat without a word to the others who asked for it: a bot that sees
  // its seat go to someone else asks for the next free one.
  void Seated(int seat, bool mine) {
    taken_[seat] = true;
    if (mine) {
      --asksOut_;
      seat_ = seat;
      ++run_.report.seated;
    } else if (seat_ < 0 && seat == asked_) {
      AskForSeat();
    }
  }

  void AskForSeat() {
    while (nextSeat_ < kSeats && taken_[nextSeat_]) {
      ++nextSeat_;
    }
    if (nextSeat_ >= kSeats) {
      return run_.Error("no free seat in room " + std::to_string(room_));
    }
    asked_ = nextSeat_++;
    ++asksOut_;
    Send(nlohmann::ordered_json{{"action", "seat_request"}, {"seat_id", asked_}}.dump());
  }

  // The press falls due after a human pause; it goes out once the last line reached the room
  // and the chat gap has passed since.
  void SchedulePress() {
    std::uniform_int_distribution<int> pause(500, 3000);
    WakeAt(Clock::now() + std::chrono::milliseconds(pause(run_.random)), [](Bot& bot) {
      bot.pressDue_ = true;
      bot.PressWhenPaced();
    });
  }

  void PressWhenPaced() {
    if (!pressDue_ || lineOut_ || stopped_ || !run_.pressing) {
      return;
    }
    if (Clock::now() < lastReached_ + chatGap_) {
      return WakeAt(lastReached_ + chatGap_, [](Bot& bot) { bot.PressWhenPaced(); });
    }
    pressDue_ = false;
    Press();
    SchedulePress();
  }

  template <class Then>
  void WakeAt(Clock::time_point when, Then then) {
    timer_.expires_at(when);
    timer_.async_wait([self = shared_from_this(), then](error_code e) {
      if (!e && !self->stopped_ && self->run_.pressing) {
        then(*self);
      }
    });
  }

  std::string Name() const { return "bot " + std::to_string(index_); }

  void Press() {
    const auto id = std::to_string(index_) + ":" + std::to_string(presses_++);
    const int others = run_.roomSizes[room_] - 1;
    run_.presses[id] = Run::Press{Clock::now(), index_, others, 0};
    ++run_.report.presses;
    if (others > 0) {
      lineOut_ = true;
    } else {
      lastReached_ = Clock::now();
    }
    // The host relays a line only under the seat's own name.
    Send(nlohmann::ordered_json{{"action", "Chat"}, {"content", social::FormatChatLine(Name(), id)}}
             .dump());
  }

  void Arrived(const std::string& id) {
    const auto found = run_.presses.find(id);
    if (found == run_.presses.end()) {
      return run_.Error("a chat line nobody sent: " + id);
    }
    auto& press = found->second;
    ++press.arrived;
    ++run_.report.arrivals;
    run_.latenciesMs.push_back(
        std::chrono::duration<double, std::milli>(Clock::now() - press.sent).count());
    if (press.arrived == press.expected) {
      run_.bots[static_cast<std::size_t>(press.sender)]->LineReached();
    }
  }

  void Fail(const std::string& what) {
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
  int asked_ = -1;
  int asksOut_ = 0;             // seat requests not yet answered
  bool insuranceOpen_ = false;  // since a deal with the dealer's ace up, until the offer ends
  bool blackjack_ = false;      // the bot's cards of this round's deal
  std::array<bool, kSeats> taken_{};
  long long presses_ = 0;
  bool pressDue_ = false;  // the pause has passed; the line waits for the pace
  bool lineOut_ = false;   // the last line has not reached the whole room yet
  Clock::time_point lastReached_{};
  Clock::duration chatGap_{};  // real time between the last line's arrival and the next line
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
  for (const auto& [room, rounds] : run.roundsByRoom) {
    run.report.rounds += rounds;
  }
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
  if (options.whileAllPlay) {
    options.whileAllPlay();
  }
  run.pressing = false;
  RunUntil(io, kDrainBound, [&] {
    return std::all_of(run.presses.begin(), run.presses.end(), [](const auto& press) {
      return press.second.arrived >= press.second.expected;
    });
  });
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

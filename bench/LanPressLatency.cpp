// From a player's press to its showing on the other phones' tables, over loopback TCP: a
// local-network room of PHONES whole phones (each its own engine, table scene, controller and
// bot, as `blackjack-sim --lan-host` and `--lan-join` run them), the host on a TCP hub and
// every other phone on a TCP link to it. A press is the bot pressing its own table's control
// (hit, double or split, through the table's dispatcher); it has reached another phone when
// that phone's table shows the new cards at the presser's seat. One thread runs the phones in
// turn without sleeping, so the figure holds every phone's own work between the two moments.
// Prints the percentiles over all (press, other phone) pairs and each joiner's bytes per round.
//   lan-press-latency [PHONES] [ROUNDS] [TIME_SCALE]
#include "net/TcpHub.h"
#include "net/TcpLink.h"
#include "sim/BotPhone.h"
#include "sim/CountingLink.h"
#include "sim/RandomPolicy.h"
#include "sim/SharedTableRoom.h"
#include "table/CardPlayer.h"
#include "table/CardSpawner.h"
#include "table/PlayercardHolder.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr Seconds kTimeLimit{300.0};

// The deck ids a seat shows this round, sorted: the same text on every phone that has applied
// the same moves of that seat. Empty when the seat shows no cards.
std::string SeatCards(sim::BotPhone& phone, int seat) {
  std::string shown;
  phone.With([&] {
    const table::CardSpawner* spawner = phone.Engine().SceneReference<table::CardSpawner>();
    const table::CardPlayer* player =
        spawner != nullptr ? spawner->AllPlayers[static_cast<std::size_t>(seat)].Get() : nullptr;
    if (player == nullptr) {
      return;
    }
    std::vector<int> ids;
    for (const table::PlayercardHolder* hand : player->PlayerHands) {
      for (const auto& card : hand->CardsGot) {
        if (const table::Card* held = card.Get()) {
          ids.push_back(held->CardIDInDeck);
        }
      }
    }
    std::sort(ids.begin(), ids.end());
    for (int id : ids) {
      shown += std::to_string(id) + ',';
    }
  });
  return shown;
}

struct Press {
  int seat = 0;
  std::string cards;  // the seat's cards once the press is shown
  Clock::time_point at;
  int phone = 0;  // the presser
};

// A seat's cards as one phone came to show them.
struct Shown {
  int seat = 0;
  std::string cards;
  Clock::time_point at;
};

// What one phone shows at every seat, and every time a seat's cards grew there.
struct View {
  std::array<std::string, 5> cards{};
  std::vector<Shown> shown;
};

}  // namespace

int main(int argc, char** argv) {
  const int phones = argc > 1 ? std::clamp(std::atoi(argv[1]), 2, 5) : 5;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 150;
  const double scale = argc > 3 ? std::max(1.0, std::atof(argv[3])) : 40.0;

  net::TcpHubOptions hubOptions;
  hubOptions.address = "127.0.0.1";
  hubOptions.clockRate = scale;
  auto listening = net::TcpHub::Listen(std::move(hubOptions));
  if (!listening.hub) {
    std::fprintf(stderr, "%s\n", listening.error.c_str());
    return 1;
  }
  std::vector<std::unique_ptr<sim::BotPhone>> room;
  std::vector<const sim::CountingLink*> counters;
  for (int number = 1; number <= phones; ++number) {
    sim::BotPhoneSettings settings = sim::SharedTableRoom::PhoneSettings(number, 11);
    settings.policy = std::make_unique<sim::RandomPolicy>();
    room.push_back(std::make_unique<sim::BotPhone>(std::move(settings)));
    if (number == 1) {
      room.back()->Host(*listening.hub);
      continue;
    }
    net::TcpLinkOptions options;
    options.host = "127.0.0.1";
    options.port = listening.hub->Port();
    auto counted = std::make_unique<sim::CountingLink>(std::make_unique<net::TcpLink>(options));
    counters.push_back(counted.get());
    room.back()->Join(std::move(counted));
  }
  for (auto& phone : room) {
    phone->Engine().SetFrameLength(phone->Engine().FrameLength() / scale);
  }

  std::vector<Press> presses;
  std::vector<View> views(room.size());
  const auto look = [&](std::size_t index, Clock::time_point now) {
    for (int seat = 0; seat < 5; ++seat) {
      std::string cards = SeatCards(*room[index], seat);
      std::string& before = views[index].cards[static_cast<std::size_t>(seat)];
      if (cards.size() > before.size()) {
        views[index].shown.push_back({seat, cards, now});
      }
      before = std::move(cards);
    }
  };
  const auto started = Clock::now();
  auto last = started;
  const multiplayer::WifiNetworkManager& host = room.front()->Wifi();
  while (host.TableRound() < rounds && last - started < kTimeLimit) {
    for (std::size_t index = 0; index < room.size(); ++index) {
      sim::BotPhone& phone = *room[index];
      phone.Poll();
      look(index, Clock::now());
      const int seat = static_cast<int>(index);  // each phone's bot sits at its number less one
      const std::string before = SeatCards(phone, seat);
      const auto pressed = Clock::now();
      phone.Act();
      const std::string after = SeatCards(phone, seat);
      if (after.size() > before.size() && !before.empty()) {
        presses.push_back({seat, after, pressed, static_cast<int>(index)});
      }
      views[index].cards[static_cast<std::size_t>(seat)] = after;
      phone.Poll();
      look(index, Clock::now());
    }
    const auto now = Clock::now();
    const double real = Seconds(now - last).count();
    if (real >= 0.001) {
      last = now;
      for (std::size_t index = 0; index < room.size(); ++index) {
        room[index]->Engine().GetClock().SetTimeScale(scale);
        room[index]->Advance(real);
        look(index, Clock::now());
      }
    }
  }
  const long long played = host.TableRound();

  // Each press against the first time every other phone showed the presser's seat so.
  std::vector<double> latencies;  // microseconds
  std::size_t missing = 0;
  for (const Press& press : presses) {
    for (std::size_t index = 0; index < room.size(); ++index) {
      if (static_cast<int>(index) == press.phone) {
        continue;
      }
      const auto& shown = views[index].shown;
      const auto found = std::find_if(shown.begin(), shown.end(), [&](const auto& entry) {
        return entry.seat == press.seat && entry.cards == press.cards && entry.at >= press.at;
      });
      if (found == shown.end()) {
        ++missing;
        continue;
      }
      latencies.push_back(std::chrono::duration<double, std::micro>(found->at - press.at).count());
    }
  }
  for (auto& phone : room) {
    phone->Leave();
  }
  listening.hub->Stop();

  std::sort(latencies.begin(), latencies.end());
  const auto at = [&](double share) {
    return latencies.empty() ? 0.0
                             : latencies[static_cast<std::size_t>(
                                   share * static_cast<double>(latencies.size() - 1))];
  };
  std::printf("%d phones, %lld rounds at %.0f times the table's pace, %zu presses\n", phones,
              played, scale, presses.size());
  std::printf(
      "press to the other phones' tables: p50 %.0f us, p99 %.0f us, max %.0f us"
      " (%zu arrivals, %zu not shown)\n",
      at(0.5), at(0.99), at(1.0), latencies.size(), missing);
  for (std::size_t joiner = 0; joiner < counters.size(); ++joiner) {
    std::printf("phone %zu: %.0f bytes per round both ways\n", joiner + 2,
                played > 0 ? double(counters[joiner]->BytesCarried()) / double(played) : 0.0);
  }
  return played >= rounds && !latencies.empty() ? 0 : 1;
}

// How long a record takes from one phone to the others through the hosting phone over
// loopback TCP: one phone "presses" (sends a record the size of a hit), the host relays it
// to every other phone as the shared table does, and each phone notes when it arrives. Every
// end runs its own loop on its own thread, waiting on the network between polls as an idle
// main loop does. Prints the percentiles over all arrivals and the bytes each phone received.
//   lan-latency [PHONES] [PRESSES]
#include "net/TcpHub.h"
#include "net/TcpLink.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A record of the size of the table's hit, with the press time at its front.
std::string PressText(Clock::time_point pressed) {
  std::string text = std::to_string(pressed.time_since_epoch().count());
  text += R"( {"IPAddress":"192.0.2.10","card":37,"TurnOver":0,"Action":"hit0","SeatID":3})";
  return text;
}

Clock::time_point PressTime(std::string_view text) {
  return Clock::time_point(
      Clock::duration(std::stoll(std::string(text.substr(0, text.find(' '))))));
}

}  // namespace

int main(int argc, char** argv) {
  const int phones = argc > 1 ? std::max(2, std::atoi(argv[1])) : 5;
  const int presses = argc > 2 ? std::max(1, std::atoi(argv[2])) : 600;

  net::TcpHubOptions hubOptions;
  hubOptions.address = "127.0.0.1";
  auto listening = net::TcpHub::Listen(std::move(hubOptions));
  if (!listening.hub) {
    std::fprintf(stderr, "%s\n", listening.error.c_str());
    return 1;
  }
  net::TcpHub& hub = *listening.hub;
  std::vector<net::PeerId> peers;
  std::atomic<bool> running{true};
  std::atomic<int> joined{0};
  hub.Start({[&](net::PeerId peer, std::string_view) {
               peers.push_back(peer);
               ++joined;
             },
             [&](net::PeerId from, std::string_view text) {
               for (const net::PeerId peer : peers) {
                 if (peer != from) {
                   hub.Send(peer, std::string(text));
                 }
               }
             },
             {}});
  std::thread hostLoop([&] {
    while (running) {
      hub.Poll();
      hub.WaitForActivity(1ms);
    }
    hub.Stop();
  });

  std::mutex arrivalsMutex;
  std::vector<double> arrivals;  // microseconds from press to arrival
  std::vector<std::size_t> bytesReceived(static_cast<std::size_t>(phones), 0);
  std::vector<std::unique_ptr<net::TcpLink>> links;
  std::atomic<int> opened{0};
  for (int i = 0; i < phones; ++i) {
    net::TcpLinkOptions options;
    options.host = "127.0.0.1";
    options.port = hub.Port();
    links.push_back(std::make_unique<net::TcpLink>(std::move(options)));
  }
  std::vector<std::thread> phoneLoops;
  phoneLoops.reserve(static_cast<std::size_t>(phones));
  for (int i = 0; i < phones; ++i) {
    phoneLoops.emplace_back([&, i] {
      net::TcpLink& link = *links[static_cast<std::size_t>(i)];
      link.Open({[&] { ++opened; },
                 [&, i](std::string_view text) {
                   const auto latency = Clock::now() - PressTime(text);
                   bytesReceived[static_cast<std::size_t>(i)] += text.size();
                   const std::lock_guard lock(arrivalsMutex);
                   arrivals.push_back(std::chrono::duration<double, std::micro>(latency).count());
                 },
                 [](std::string_view reason) {
                   std::fprintf(stderr, "lost: %.*s\n", static_cast<int>(reason.size()),
                                reason.data());
                 }});
      int sent = 0;
      Clock::time_point next = Clock::now();
      while (running) {
        link.Poll();
        // A press every 25 ms keeps within the room's limit of 50 records a second.
        if (i == 0 && opened == phones && joined == phones && sent < presses &&
            Clock::now() >= next) {
          link.Send(PressText(Clock::now()));
          ++sent;
          next = Clock::now() + 25ms;
        }
        link.WaitForActivity(1ms);
      }
      link.Close();
    });
  }

  const auto expected = static_cast<std::size_t>(presses) * static_cast<std::size_t>(phones - 1);
  const auto deadline = Clock::now() + 120s;
  for (;;) {
    {
      const std::lock_guard lock(arrivalsMutex);
      if (arrivals.size() >= expected) {
        break;
      }
    }
    if (Clock::now() > deadline) {
      std::fprintf(stderr, "timed out\n");
      break;
    }
    std::this_thread::sleep_for(10ms);
  }
  running = false;
  for (std::thread& loop : phoneLoops) {
    loop.join();
  }
  hostLoop.join();

  std::sort(arrivals.begin(), arrivals.end());
  const auto at = [&](double share) {
    return arrivals.empty() ? 0.0
                            : arrivals[static_cast<std::size_t>(
                                  share * static_cast<double>(arrivals.size() - 1))];
  };
  std::printf("%d phones, %d presses, %zu arrivals of %zu\n", phones, presses, arrivals.size(),
              expected);
  std::printf("press to arrival on another phone: p50 %.0f us, p99 %.0f us, max %.0f us\n", at(0.5),
              at(0.99), at(1.0));
  std::printf("bytes of text received per phone per press: %zu\n",
              bytesReceived[1] / static_cast<std::size_t>(presses));
  return arrivals.size() == expected ? 0 : 1;
}

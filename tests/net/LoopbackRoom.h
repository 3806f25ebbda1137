// A room on loopback for the transport's tests: a TcpHub on 127.0.0.1 and the phones that
// join it, each end with a clock the test moves by hand. Pumping polls every end until a
// condition holds, bounded in rounds and in real time, so a broken transport fails the
// test instead of hanging it.
#pragma once

#include "net/TcpHub.h"
#include "net/TcpLink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace net::testing {

struct ManualClock {
  std::shared_ptr<SteadyTime> now = std::make_shared<SteadyTime>(std::chrono::hours(1));

  SteadyClock Read() const {
    return [now = now] { return *now; };
  }
  void Advance(std::chrono::steady_clock::duration by) const { *now += by; }
};

// What a hub's handlers saw, in order.
struct HubLog {
  std::vector<std::pair<PeerId, std::string>> joined;
  std::vector<std::pair<PeerId, std::string>> received;
  std::vector<std::pair<PeerId, std::string>> left;

  Hub::Handlers Handlers() {
    return {[this](PeerId peer, std::string_view address) { joined.emplace_back(peer, address); },
            [this](PeerId peer, std::string_view text) { received.emplace_back(peer, text); },
            [this](PeerId peer, std::string_view reason) { left.emplace_back(peer, reason); }};
  }
};

// What a link's handlers saw.
struct LinkLog {
  bool opened = false;
  std::vector<std::string> received;
  std::optional<std::string> lost;

  Link::Handlers Handlers() {
    return {[this] { opened = true; },
            [this](std::string_view text) { received.emplace_back(text); },
            [this](std::string_view reason) { lost = std::string(reason); }};
  }
};

struct Phone {
  std::unique_ptr<TcpLink> link;
  LinkLog log;
};

class LoopbackRoom {
 public:
  explicit LoopbackRoom(TcpHubOptions options = {}) {
    options.address = "127.0.0.1";
    options.port = 0;
    options.clock = hubClock.Read();
    auto listening = TcpHub::Listen(std::move(options));
    if (!listening.hub) {
      ADD_FAILURE() << listening.error;
      return;
    }
    hub = std::move(listening.hub);
    hub->Start(hubLog.Handlers());
  }

  // A phone that starts joining; `configure` may change its options first.
  Phone& Join(const std::function<void(TcpLinkOptions&)>& configure = {}) {
    TcpLinkOptions options;
    options.host = "127.0.0.1";
    options.port = hub->Port();
    options.clock = phoneClock.Read();
    if (configure) {
      configure(options);
    }
    auto phone = std::make_unique<Phone>();
    phone->link = std::make_unique<TcpLink>(std::move(options));
    phone->link->Open(phone->log.Handlers());
    phones.push_back(std::move(phone));
    return *phones.back();
  }

  // Polls the hub and every phone that has a link until `done` holds; false if it never did.
  bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (int round = 0; round < 20000 && std::chrono::steady_clock::now() < deadline; ++round) {
      hub->Poll();
      for (const auto& phone : phones) {
        if (phone->link) {
          phone->link->Poll();
        }
      }
      if (done()) {
        return true;
      }
      hub->WaitForActivity(std::chrono::milliseconds(1));
    }
    return false;
  }

  // Polls every end for a number of rounds, each waiting up to a millisecond for the network.
  void PumpRounds(int rounds) {
    int done = 0;
    PumpUntil([&] { return ++done >= rounds; });
  }

  // Moves both clocks on by `step` at a time, pumping after each step.
  void AdvanceBoth(std::chrono::steady_clock::duration step, int steps) {
    for (int i = 0; i < steps; ++i) {
      hubClock.Advance(step);
      phoneClock.Advance(step);
      PumpRounds(20);
    }
  }

  ManualClock hubClock;
  ManualClock phoneClock;
  std::unique_ptr<TcpHub> hub;
  HubLog hubLog;
  std::vector<std::unique_ptr<Phone>> phones;
};

}  // namespace net::testing

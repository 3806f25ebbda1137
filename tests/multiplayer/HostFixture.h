// A host on a bare engine with an in-process hub, phones that announce themselves and keep
// every record the host sends them, and a clock the test drives.
#pragma once

#include "engine/Engine.h"
#include "multiplayer/RecordText.h"
#include "multiplayer/WifiNetworkManager.h"
#include "net/InProcessHub.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace multiplayer::testing {

struct Heard {
  double time;  // game seconds when the phone polled it
  AnyRecord record;
};

struct TestPhone {
  std::unique_ptr<net::Link> link;
  std::vector<Heard> heard;

  template <class R>
  std::vector<R> All() const {
    std::vector<R> found;
    for (const Heard& entry : heard) {
      if (const R* record = std::get_if<R>(&entry.record)) {
        found.push_back(*record);
      }
    }
    return found;
  }
  template <class R>
  int Count() const {
    return static_cast<int>(All<R>().size());
  }
  template <class R>
  const Heard* First() const {
    for (const Heard& entry : heard) {
      if (std::holds_alternative<R>(entry.record)) {
        return &entry;
      }
    }
    return nullptr;
  }
  void Send(const auto& record) { link->Send(WriteRecord(record)); }
  void Forget() { heard.clear(); }
};

class HostFixture : public ::testing::Test {
 protected:
  static constexpr core::LevelData kLimits{100, 10000, core::LevelType::None};

  void SetUp() override {
    host = &engine.CreateObject("WifiNetworkManager").AddComponent<WifiNetworkManager>();
    host->Host(hub, kLimits);
  }

  TestPhone& Connect(int balance = 5000) {
    auto phone = std::make_unique<TestPhone>();
    TestPhone* raw = phone.get();
    phone->link = hub.MakeLink("10.0.0." + std::to_string(phones.size() + 2));
    UserProperties me{.Name = "P" + std::to_string(phones.size() + 1),
                      .CoinBalence = balance,
                      .PlayerExistance = 1};
    phone->link->Open({[raw, me] { raw->Send(me); },
                       [this, raw](std::string_view text) {
                         ReadResult read = ReadRecord(text);
                         ASSERT_TRUE(read.record.has_value()) << read.refusal;
                         raw->heard.push_back({engine.GetClock().Time(), *read.record});
                       },
                       {}});
    phones.push_back(std::move(phone));
    Pump();
    return *raw;
  }

  // Connects a phone and seats it.
  TestPhone& Seated(int seat, int balance = 5000) {
    TestPhone& phone = Connect(balance);
    phone.Send(WifiSeatData{.SeatID = seat});
    Pump();
    return phone;
  }

  void Pump() {
    for (int pass = 0; pass < 3; ++pass) {
      host->Poll();
      for (auto& phone : phones) {
        phone->link->Poll();
      }
    }
  }

  // Runs the clock in tenths of a second, letting every message through after each.
  void Run(double seconds) {
    for (double done = 0.0; done < seconds - 1e-9; done += 0.1) {
      engine.Advance(0.1);
      Pump();
    }
  }

  // Starts the round loop and runs to the first open betting window.
  void OpenBetting() {
    host->StartGameTimer();
    Run(4.05);
  }

  // The next deal draws these cards first: the dealer's five, then two per betting seat in
  // seat order, then whatever the players draw.
  void StackThePool(std::vector<int> front) { host->StackNextDeal(std::move(front)); }

  void Bet(TestPhone& phone, int amount = 200) {
    phone.Send(WifiBetData{.BetAmount = amount, .Balence = 0, .SeatID = 0});
    Pump();
  }

  double Now() const { return engine.GetClock().Time(); }

  net::InProcessHub hub;  // outlives the engine, whose host stops it when destroyed
  engine::Engine engine;
  WifiNetworkManager* host = nullptr;
  std::vector<std::unique_ptr<TestPhone>> phones;
};

}  // namespace multiplayer::testing

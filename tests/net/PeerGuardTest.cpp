/*
 * Drives a PeerGuard with made-up times, so its rate, size and fault rules are checked without
 * waiting. Records go in through Admit, singly or as a Burst, and faults found elsewhere through
 * NoteFault; both add to one fault count that decides between Drop and Disconnect. Each test
 * builds its own guard, so no count carries over from one to the next.
 */
#include "net/PeerGuard.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace net {
namespace {

using namespace std::chrono_literals;
using platform::testing::LogCapture;

const SteadyTime kStart{std::chrono::hours(1)};

// Sends `count` records spread evenly over `span` starting at `from`; returns the verdicts.
std::vector<Verdict> Burst(PeerGuard& guard, int count, SteadyTime from,
                           std::chrono::steady_clock::duration span = 500ms) {
  std::vector<Verdict> verdicts;
  for (int i = 0; i < count; ++i) {
    // Multiplying before dividing keeps the steps even, and the last record lands short of from +
    // span: 60 records over 500ms end at about 491.7ms, inside one second.
    verdicts.push_back(guard.Admit(10, from + span * i / count));
  }
  return verdicts;
}

TEST(PeerGuardTest, DropsRecordsOverFiftyASecondWithOneLogLineAndAdmitsAgainNextSecond) {
  LogCapture log;
  PeerGuard guard("peer 1");
  const auto first = Burst(guard, 60, kStart);
  EXPECT_EQ(std::count(first.begin(), first.begin() + 50, Verdict::Accept), 50);
  EXPECT_EQ(std::count(first.begin() + 50, first.end(), Verdict::Drop), 10);
  EXPECT_EQ(log.CountFrom(spdlog::level::warn), 1u) << log.Text();
  EXPECT_TRUE(log.Has(spdlog::level::warn, "peer 1", "more than 50 records a second"));

  const auto next = Burst(guard, 50, kStart + 1s);
  EXPECT_EQ(std::count(next.begin(), next.end(), Verdict::Accept), 50);
}

TEST(PeerGuardTest, DropsARecordOverTheSizeCapAndTakesOneAtTheCap) {
  LogCapture log;
  PeerGuard guard("peer 2");
  EXPECT_EQ(guard.Admit(kMaxRecordBytes, kStart), Verdict::Accept);
  EXPECT_EQ(guard.Admit(kMaxRecordBytes + 1, kStart), Verdict::Drop);
  EXPECT_TRUE(log.Has(spdlog::level::warn, "peer 2", "16385 bytes", "16384"));
}

TEST(PeerGuardTest, APeerThatKeepsFloodingIsDisconnectedAtItsFifthOverflowingSecond) {
  PeerGuard guard("peer 3");
  for (int second = 0; second < 4; ++second) {
    const auto verdicts = Burst(guard, 80, kStart + std::chrono::seconds(second));
    // Thirty records a second are dropped here, yet four such seconds do not disconnect, so an
    // overflowing second counts as one fault however many records it loses.
    EXPECT_EQ(std::count(verdicts.begin(), verdicts.end(), Verdict::Disconnect), 0);
  }
  const auto fifth = Burst(guard, 80, kStart + 4s);
  EXPECT_EQ(fifth[50], Verdict::Disconnect);
}

TEST(PeerGuardTest, FaultsSpreadWiderThanTheWindowNeverDisconnect) {
  PeerGuard guard("peer 4");
  for (int i = 0; i < 20; ++i) {
    // At three seconds apart, a span of ten seconds holds at most four faults, such as 0s, 3s, 6s
    // and 9s, one short of the five that disconnect.
    EXPECT_EQ(guard.NoteFault("broken JSON", kStart + std::chrono::seconds(3 * i)), Verdict::Drop);
  }
}

TEST(PeerGuardTest, MixedFaultsWithinTheWindowAddUpToADisconnection) {
  LogCapture log;
  PeerGuard guard("peer 5");
  EXPECT_EQ(guard.NoteFault("broken JSON", kStart), Verdict::Drop);
  EXPECT_EQ(guard.Admit(kMaxRecordBytes * 2, kStart + 1s), Verdict::Drop);
  EXPECT_EQ(guard.NoteFault("a refused record", kStart + 2s), Verdict::Drop);
  EXPECT_EQ(guard.NoteFault("a refused record", kStart + 3s), Verdict::Drop);
  EXPECT_EQ(guard.NoteFault("broken JSON", kStart + 9s), Verdict::Disconnect);
  EXPECT_TRUE(log.Has(spdlog::level::warn, "peer 5", "disconnected after 5 faults"));
}

}  // namespace
}  // namespace net

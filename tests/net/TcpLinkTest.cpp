/*
 * Checks the phone's side of a connection: what waits until it opens, how a loss is reported, and
 * what Close silences. A LoopbackRoom supplies the hub where one is needed, and PumpLink polls a
 * link alone when the host must be absent or silent.
 */
#include "net/TcpLink.h"

#include "LoopbackRoom.h"

#include <gtest/gtest.h>

#include <asio.hpp>

#include <chrono>
#include <string>

namespace net {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackRoom;
using testing::Phone;

// Polls one link until `done` holds, bounded in rounds and real time.
bool PumpLink(TcpLink& link, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  for (int round = 0; round < 20000 && std::chrono::steady_clock::now() < deadline; ++round) {
    link.Poll();
    if (done()) {
      return true;
    }
    link.WaitForActivity(1ms);
  }
  return false;
}

TEST(TcpLinkTest, TextsSentBeforeTheWelcomeWaitAndLeaveInOrder) {
  LoopbackRoom room;
  Phone& ann = room.Join();
  ann.link->Send("first");
  ann.link->Send("second");
  ASSERT_TRUE(room.PumpUntil([&] { return room.hubLog.received.size() == 2; }));
  EXPECT_EQ(room.hubLog.received[0].second, "first");
  EXPECT_EQ(room.hubLog.received[1].second, "second");
  EXPECT_TRUE(ann.log.opened);
}

TEST(TcpLinkTest, ARoomThatIsNotThereIsReportedLost) {
  // Binding to port 0 gets a free port from the system, and leaving the inner block closes the
  // acceptor, so the port has no listener when the link connects.
  std::uint16_t closedPort = 0;
  {
    asio::io_context io;
    asio::ip::tcp::acceptor probe(io, {asio::ip::make_address("127.0.0.1"), 0});
    closedPort = probe.local_endpoint().port();
  }
  TcpLinkOptions options;
  options.host = "127.0.0.1";
  options.port = closedPort;
  TcpLink link(std::move(options));
  testing::LinkLog log;
  link.Open(log.Handlers());
  ASSERT_TRUE(PumpLink(link, [&] { return log.lost.has_value(); }));
  EXPECT_NE(log.lost->find("could not reach the room at 127.0.0.1:" + std::to_string(closedPort)),
            std::string::npos)
      << *log.lost;
  EXPECT_FALSE(log.opened);
}

TEST(TcpLinkTest, AHostSilentPastTheHeartbeatTimeoutIsReportedLost) {
  LoopbackRoom room;
  Phone& ann = room.Join();
  ASSERT_TRUE(room.PumpUntil([&] { return ann.log.opened; }));
  // The host stops polling, so its heartbeats stop.
  room.phoneClock.Advance(4s);
  ann.link->Poll();
  EXPECT_FALSE(ann.log.lost);
  // Six seconds by the phone's clock without a word, where four were still within the timeout; the
  // hub is not polled, so it sends no heartbeat in between.
  room.phoneClock.Advance(2s);
  ASSERT_TRUE(PumpLink(*ann.link, [&] { return ann.log.lost.has_value(); }));
  EXPECT_EQ(*ann.log.lost, "no word from the room within the heartbeat timeout");
}

TEST(TcpLinkTest, AClosedLinkCallsNoHandlerAgainAndSendsNothing) {
  LoopbackRoom room;
  Phone& ann = room.Join();
  ASSERT_TRUE(room.PumpUntil([&] { return room.hubLog.joined.size() == 1; }));
  // Ann's link is not polled between this send and her Close, so the text cannot have reached her
  // handler before she closed.
  room.hub->Send(room.hubLog.joined[0].first, "queued for ann");
  ann.link->Close();
  ann.link->Send("after close");
  room.PumpRounds(20);
  EXPECT_TRUE(ann.log.received.empty());
  EXPECT_FALSE(ann.log.lost);
  EXPECT_TRUE(room.hubLog.received.empty());
}

}  // namespace
}  // namespace net

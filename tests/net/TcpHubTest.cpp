/*
 * Puts a TcpHub through joining, resuming, silence, flooding, dropping and stopping over real
 * loopback sockets. Phones from LoopbackRoom play by the rules, and RawPhone writes frames or
 * plain bytes of the test's choosing. The hub and the links work when polled, so a test acts,
 * pumps until the logs show the outcome, and then checks them; a result read without pumping first
 * may not have happened yet. Time for grace, heartbeats and rate limits comes from the room's
 * manual clocks, while the pumping is bounded in real time.
 */
#include "net/TcpHub.h"

#include "LoopbackRoom.h"
#include "net/FrameCodec.h"
#include "net/Greeting.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <asio.hpp>

#include <chrono>
#include <string>

namespace net {
namespace {

using namespace std::chrono_literals;
using platform::testing::LogCapture;
using testing::LoopbackRoom;
using testing::Phone;

// A connection that writes whatever bytes a test gives it, as a misbehaving phone would.
class RawPhone {
 public:
  // Connects at once and throws on failure. The hub need not be polled first, because the system
  // completes connections to a listening socket by itself.
  explicit RawPhone(std::uint16_t port) : socket_(io_) {
    socket_.connect({asio::ip::make_address("127.0.0.1"), port});
  }
  void Write(const std::string& bytes) { asio::write(socket_, asio::buffer(bytes)); }
  void Greet() { Write(FrameCodec::Encode(FrameKind::Hello, Greeting{}.ToText())); }
  void SendData(const std::string& text) { Write(FrameCodec::Encode(FrameKind::Data, text)); }

 private:
  // Declared before the socket that uses it, so it is built first and destroyed last.
  asio::io_context io_;
  asio::ip::tcp::socket socket_;
};

TEST(TcpHubTest, PhonesJoinUnderTheirOwnIdsWithTheSocketsAddressAndTextsFlowBothWaysInOrder) {
  LoopbackRoom room;
  Phone& ann = room.Join();
  // The room owns its phones through pointers, so `ann` stays valid when this second Join grows
  // the vector.
  Phone& bob = room.Join();
  ASSERT_TRUE(room.PumpUntil([&] { return ann.log.opened && bob.log.opened; }));
  ASSERT_TRUE(room.PumpUntil([&] { return room.hubLog.joined.size() == 2; }));
  EXPECT_NE(room.hubLog.joined[0].first, room.hubLog.joined[1].first);
  EXPECT_EQ(room.hubLog.joined[0].second, "127.0.0.1");

  for (int i = 0; i < 20; ++i) {
    ann.link->Send("ann " + std::to_string(i));
  }
  ASSERT_TRUE(room.PumpUntil([&] { return room.hubLog.received.size() == 20; }));
  // Both phones join during the same pumping, so the order in `joined` does not tell who is who;
  // the sender of the texts is Ann, and the other id is Bob's.
  const PeerId annPeer = room.hubLog.received[0].first;
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(room.hubLog.received[i], std::make_pair(annPeer, "ann " + std::to_string(i)));
  }
  const PeerId bobPeer = room.hubLog.joined[0].first == annPeer ? room.hubLog.joined[1].first
                                                                : room.hubLog.joined[0].first;
  room.hub->Send(bobPeer, "to bob");
  ASSERT_TRUE(room.PumpUntil([&] { return bob.log.received.size() == 1; }));
  EXPECT_EQ(bob.log.received[0], "to bob");
  EXPECT_TRUE(ann.log.received.empty());
}

TEST(TcpHubTest, APhoneOfAnotherVersionIsRefusedWithAMessageAndNeverJoins) {
  LoopbackRoom room;
  Phone& old = room.Join([](TcpLinkOptions& options) { options.protocolVersion = 7; });
  ASSERT_TRUE(room.PumpUntil([&] { return old.log.lost.has_value(); }));
  EXPECT_EQ(*old.log.lost, VersionMismatchMessage(kProtocolVersion, 7));
  EXPECT_FALSE(old.log.opened);
  EXPECT_TRUE(room.hubLog.joined.empty());
}

TEST(TcpHubTest, ABrokenConnectionLeavesAndItsTokenBringsTheSamePeerBackWithinTheGrace) {
  LoopbackRoom room;
  Phone& ann = room.Join();
  ASSERT_TRUE(room.PumpUntil([&] { return ann.log.opened && room.hubLog.joined.size() == 1; }));
  const std::string token = ann.link->ResumeToken();
  ASSERT_EQ(token.size(), 64u);
  const PeerId peer = room.hubLog.joined[0].first;

  ann.link.reset();  // the process died: no goodbye
  ASSERT_TRUE(room.PumpUntil([&] { return room.hubLog.left.size() == 1; }));
  EXPECT_EQ(room.hubLog.left[0].first, peer);

  room.hubClock.Advance(59s);
  Phone& back = room.Join([&](TcpLinkOptions& options) { options.resumeToken = token; });
  ASSERT_TRUE(room.PumpUntil([&] { return room.hubLog.joined.size() == 2; }));
  EXPECT_EQ(room.hubLog.joined[1].first, peer);
  EXPECT_TRUE(room.PumpUntil([&] { return back.log.opened; }));
  EXPECT_EQ(back.link->ResumeToken(), token);
}

TEST(TcpHubTest, ATokenPastTheGraceOrOfAPhoneThatSaidGoodbyeJoinsAsANewPeer) {
  LoopbackRoom room;
  Phone& late = room.Join();
  ASSERT_TRUE(room.PumpUntil([&] { return room.hubLog.joined.size() == 1 && late.log.opened; }));
  // Joins after the first phone is in, so that joined[1] is known to be the leaver.
  Phone& leaver = room.Join();
  ASSERT_TRUE(room.PumpUntil([&] { return room.hubLog.joined.size() == 2 && leaver.log.opened; }));
  const PeerId leaverPeer = room.hubLog.joined[1].first;
  const std::string lateToken = late.link->ResumeToken();
  const std::string leaverToken = leaver.link->ResumeToken();
  late.link.reset();
  leaver.link->Close();
  ASSERT_TRUE(room.PumpUntil([&] { return room.hubLog.left.size() == 2; }));
  for (const auto& [peer, reason] : room.hubLog.left) {
    if (peer == leaverPeer) {
      EXPECT_EQ(reason, "it left the room");
    }
  }

  room.hubClock.Advance(61s);
  room.Join([&](TcpLinkOptions& options) { options.resumeToken = lateToken; });
  room.Join([&](TcpLinkOptions& options) { options.resumeToken = leaverToken; });
  ASSERT_TRUE(room.PumpUntil([&] { return room.hubLog.joined.size() == 4; }));
  for (std::size_t i = 2; i < 4; ++i) {
    // Ids grow with each new peer, so a fresh one lies above the second phone's, while a resumed
    // one would repeat an earlier id.
    EXPECT_GT(room.hubLog.joined[i].first, room.hubLog.joined[1].first) << "a fresh id";
  }
}

TEST(TcpHubTest, APhoneSilentPastTheHeartbeatTimeoutLeavesWhileOneThatPollsStays) {
  LoopbackRoom room;
  Phone& quiet = room.Join();
  Phone& alive = room.Join();
  ASSERT_TRUE(room.PumpUntil([&] { return alive.log.opened && quiet.log.opened; }));
  ASSERT_TRUE(room.PumpUntil([&] { return room.hubLog.joined.size() == 2; }));
  alive.link->Send("alive");
  ASSERT_TRUE(room.PumpUntil([&] { return room.hubLog.received.size() == 1; }));
  const PeerId alivePeer = room.hubLog.received[0].first;

  // The quiet phone stops polling, so it sends no heartbeats; the other keeps speaking.
  const auto frozen = std::move(quiet.link);
  // Moving the link out leaves the phone with a null one, which the pump skips, while `frozen`
  // keeps the socket open; destroying the link would show the hub a broken connection and not a
  // silent one.
  room.AdvanceBoth(1s, 4);
  EXPECT_TRUE(room.hubLog.left.empty()) << "four seconds of silence are within the timeout";
  // Seven seconds of silence in all, in small steps so that the other phone's heartbeats get
  // through between them.
  room.AdvanceBoth(1s, 3);
  ASSERT_TRUE(room.PumpUntil([&] { return !room.hubLog.left.empty(); }));
  ASSERT_EQ(room.hubLog.left.size(), 1u);
  EXPECT_NE(room.hubLog.left[0].first, alivePeer);
  EXPECT_EQ(room.hubLog.left[0].second, "no word from it within the heartbeat timeout");
  EXPECT_FALSE(alive.log.lost);
}

TEST(TcpHubTest, OversizedAndFloodedRecordsAreDroppedAndAPhoneThatKeepsAtItIsDisconnected) {
  LogCapture log;
  LoopbackRoom room;
  Phone& fair = room.Join();
  RawPhone rogue(room.hub->Port());
  rogue.Greet();
  ASSERT_TRUE(room.PumpUntil([&] { return room.hubLog.joined.size() == 2 && fair.log.opened; }));

  // One byte over the cap: 16385 against 16384. The hub drops this record but stays in step with
  // the stream, which the next text proves by arriving.
  rogue.Write(FrameCodec::Encode(FrameKind::Data, std::string(kMaxRecordBytes + 1, 'x')));
  rogue.SendData("after the big one");
  ASSERT_TRUE(room.PumpUntil([&] { return room.hubLog.received.size() == 1; }));
  const PeerId roguePeer = room.hubLog.received[0].first;
  EXPECT_EQ(room.hubLog.received[0].second, "after the big one");
  EXPECT_TRUE(log.Has(spdlog::level::warn, "16385 bytes"));

  // Each second 51 records: the 51st is dropped and logged. With the oversized record that
  // makes five faults within ten seconds by the fourth second.
  for (int second = 1; second <= 4; ++second) {
    room.hubClock.Advance(1s);
    std::string burst;
    for (int i = 0; i < 51; ++i) {
      burst += FrameCodec::Encode(FrameKind::Data, "spam");
    }
    // Sent in one write while the hub's clock stands still, so all 51 records count in the same
    // second.
    rogue.Write(burst);
    ASSERT_TRUE(room.PumpUntil([&] {
      // The oversized record gave the first warning and each burst adds at least one, so after the
      // second burst the wait is for three.
      return log.CountFrom(spdlog::level::warn) >= 1u + static_cast<unsigned>(second);
    })) << log.Text();
  }
  ASSERT_TRUE(room.PumpUntil([&] { return !room.hubLog.left.empty(); }));
  EXPECT_EQ(room.hubLog.left[0].first, roguePeer);
  // The text after the big one, plus 50 admitted in each of four seconds: 201.
  EXPECT_EQ(room.hubLog.received.size(), 1u + 4u * 50u);
  EXPECT_TRUE(log.Has(spdlog::level::warn, "more than 50 records a second"));
  EXPECT_TRUE(log.Has(spdlog::level::warn, "disconnected after 5 faults"));

  fair.link->Send("still here");
  ASSERT_TRUE(room.PumpUntil([&] { return room.hubLog.received.back().second == "still here"; }));
  EXPECT_FALSE(fair.log.lost);
}

TEST(TcpHubTest, ADroppedPhoneIsToldWhyAndTheHubDoesNotReportItAsLeft) {
  LoopbackRoom room;
  Phone& ann = room.Join();
  ASSERT_TRUE(room.PumpUntil([&] { return room.hubLog.joined.size() == 1; }));
  room.hub->Drop(room.hubLog.joined[0].first, "You were asked to leave.");
  ASSERT_TRUE(room.PumpUntil([&] { return ann.log.lost.has_value(); }));
  EXPECT_EQ(*ann.log.lost, "You were asked to leave.");
  // An absence cannot be waited for, so a few more rounds give a wrong report the chance to show
  // up.
  room.PumpRounds(5);
  EXPECT_TRUE(room.hubLog.left.empty());
}

TEST(TcpHubTest, StoppingTheRoomEndsEveryPhonesLink) {
  LoopbackRoom room;
  Phone& ann = room.Join();
  Phone& bob = room.Join();
  ASSERT_TRUE(room.PumpUntil([&] { return room.hubLog.joined.size() == 2; }));
  room.hub->Stop();
  // The pump goes on polling the stopped hub, so Poll has to stay callable after Stop.
  ASSERT_TRUE(room.PumpUntil([&] { return ann.log.lost && bob.log.lost; }));
  EXPECT_EQ(*ann.log.lost, "the room was closed");
  EXPECT_TRUE(room.hubLog.left.empty());
}

TEST(TcpHubTest, AConnectionThatDoesNotGreetIsClosedAndOthersJoinMeanwhile) {
  LoopbackRoom room;
  LogCapture log;
  RawPhone garbage(room.hub->Port());
  garbage.Write("GET / HTTP/1.1\r\n\r\n");
  // Connects and then says nothing, so time alone can end it.
  RawPhone mute(room.hub->Port());
  Phone& ann = room.Join();
  ASSERT_TRUE(room.PumpUntil([&] { return ann.log.opened; }));
  // Six steps of a second, each with 20 rounds of pumping, run out the time for greeting while
  // Ann's heartbeats keep her in.
  room.AdvanceBoth(1s, 6);
  EXPECT_EQ(room.hubLog.joined.size(), 1u);
  EXPECT_TRUE(room.hubLog.left.empty()) << log.Text();
  EXPECT_TRUE(log.Has(spdlog::level::info, "did not greet in time"));
}

}  // namespace
}  // namespace net

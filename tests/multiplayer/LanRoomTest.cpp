/*
 * Runs real room hosting and searching between two LanRoom components on one engine, over loopback
 * sockets. The hosting one opens a hub and announces its room to a beacon port; the searching one
 * listens there, turns what it hears into popup rows and joins through a link. Nothing arrives by
 * itself: RunUntil steps the engine and polls hub and link until a condition holds. In the tests
 * that search, StartSearch comes before OpenRoom, because the port it picked has to go into the
 * host's settings.
 */
#include "multiplayer/LanRoom.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "multiplayer/HostListPopup.h"
#include "multiplayer/RoomButtonRow.h"

#include "RoomRowTemplate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace multiplayer {
namespace {

using namespace std::chrono_literals;

// Two phones on one engine: one hosts a room on loopback, the other looks for rooms.
class LanRoomTest : public ::testing::Test {
 protected:
  LanRoomTest() {
    popup.DummyButtonRow = testing::RoomRowTemplate();
    popup.Content = popupObject;
    searcher.RoomsPopup = popup;
    engine.Step(engine.FrameLength());
  }

  // Runs frames until `done` holds, bounded in frames and real time; the room's sockets need
  // real time to carry their datagrams and bytes.
  bool RunUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < deadline) {
      engine.Step(engine.FrameLength());
      // Both ends are asked for anew on each pass: the hub is null until a room is open, and
      // joining again gives the searcher another link.
      if (host.Hub() != nullptr) {
        host.Hub()->Poll();
      }
      if (searcher.Link() != nullptr) {
        searcher.Link()->Poll();
      }
      if (done()) {
        return true;
      }
      // Game time gains a whole frame per pass, however little real time went by, so the sleep is
      // what lets the sockets catch up.
      std::this_thread::sleep_for(1ms);
    }
    return false;
  }

  // Room port 0 lets the system pick a free port, which Hub()->Port() then tells. Tests that don't
  // search pass beacon port 1, where they have no listener.
  LanRoom::Settings LoopbackSettings(std::uint16_t beaconPort) const {
    LanRoom::Settings settings;
    settings.roomPort = 0;
    settings.beaconPort = beaconPort;
    settings.listenAddress = "127.0.0.1";
    settings.beaconDestination = "127.0.0.1";
    settings.roomName = "Ann's room";
    return settings;
  }

  // The engine has to stay the first member: the references below are initialised from it, and it
  // is destroyed after them.
  engine::Engine engine;
  LanRoom& host = engine.CreateObject("HostPhone").AddComponent<LanRoom>();
  LanRoom& searcher = engine.CreateObject("SearchingPhone").AddComponent<LanRoom>();
  engine::GameObject& popupObject = engine.CreateObject("HostListPopup");
  HostListPopup& popup = popupObject.AddComponent<HostListPopup>();
};

TEST_F(LanRoomTest, AnOpenedRoomIsListedWithItsPlayersAndAddressAndJoinedFromItsRow) {
  ASSERT_EQ(searcher.StartSearch(0), "");
  int seated = 2;
  // The count is captured by reference, so raising `seated` later changes what the host announces.
  ASSERT_EQ(host.OpenRoom(LoopbackSettings(searcher.SearchPort()), [&] { return seated; }), "");
  int joined = 0;
  host.Hub()->Start({[&](net::PeerId, std::string_view) { ++joined; }, {}, {}});

  ASSERT_TRUE(RunUntil([&] { return popup.RowsCreated.size() == 1; }));
  EXPECT_EQ(searcher.RoomsHeard()[0].announcement.name, "Ann's room");
  const RoomButtonRow& row = *popup.RowsCreated[0].Get();
  EXPECT_EQ(row.GameNameLabel.Get()->GetText(), "Server 1");
  EXPECT_EQ(row.ConnectedPlayersLabel.Get()->GetText(), "2/5");
  EXPECT_EQ(row.PlayerIPLabel.Get()->GetText(), "127.0.0.1");

  seated = 3;
  // The row is looked up afresh and checked for null, because a new list may replace the old rows;
  // `row` from above must not be used here.
  ASSERT_TRUE(RunUntil([&] {
    return popup.RowsCreated.size() == 1 && popup.RowsCreated[0].Get() != nullptr &&
           popup.RowsCreated[0].Get()->ConnectedPlayersLabel.Get()->GetText() == "3/5";
  })) << "a change of players goes out at once";

  // One room was heard, so index 0 is the last valid one and index 1 gives null.
  EXPECT_EQ(searcher.JoinHeardRoom(1), nullptr);
  net::TcpLink* link = searcher.JoinHeardRoom(0);
  ASSERT_NE(link, nullptr);
  bool opened = false;
  link->Open({[&] { opened = true; }, {}, {}});
  ASSERT_TRUE(RunUntil([&] { return opened && joined == 1; }));
}

TEST_F(LanRoomTest, ARoomNameTooLongForTheBeaconIsCutAtACharacterBoundary) {
  ASSERT_EQ(searcher.StartSearch(0), "");
  LanRoom::Settings settings = LoopbackSettings(searcher.SearchPort());
  // The name has 63 + 2 + 4 = 69 bytes. Keeping 64 would leave the first byte of the é without its
  // second, so the whole character goes and 63 remain.
  settings.roomName = std::string(63, 'a') + "\xc3\xa9" + "tail";  // an é across byte 64
  ASSERT_EQ(host.OpenRoom(settings, {}), "");
  ASSERT_TRUE(RunUntil([&] { return searcher.RoomsHeard().size() == 1; }));
  EXPECT_EQ(searcher.RoomsHeard()[0].announcement.name, std::string(63, 'a'));
}

TEST_F(LanRoomTest, ARoomWhosePortIsTakenIsNotOpenedAndSaysWhy) {
  ASSERT_EQ(host.OpenRoom(LoopbackSettings(1), {}), "");
  LanRoom::Settings taken = LoopbackSettings(1);
  taken.roomPort = host.Hub()->Port();
  LanRoom& second = engine.CreateObject("SecondHost").AddComponent<LanRoom>();
  const std::string error = second.OpenRoom(taken, {});
  EXPECT_NE(error.find("could not open the room on port"), std::string::npos) << error;
  EXPECT_EQ(second.Hub(), nullptr);
}

TEST_F(LanRoomTest, JoiningTheSameRoomAgainPresentsTheTokenItWasGiven) {
  ASSERT_EQ(host.OpenRoom(LoopbackSettings(1), {}), "");
  std::vector<net::PeerId> joined;
  host.Hub()->Start({[&](net::PeerId peer, std::string_view) { joined.push_back(peer); }, {}, {}});
  const net::RoomAddress address{"127.0.0.1", host.Hub()->Port()};
  bool opened = false;
  searcher.JoinRoom(address).Open({[&] { opened = true; }, {}, {}});
  ASSERT_TRUE(RunUntil([&] { return opened && joined.size() == 1; }));
  const std::string token = searcher.ResumeToken();
  EXPECT_EQ(token.size(), 64u);

  // Without this reset the flag from the first join would satisfy half of the condition below at
  // once.
  opened = false;
  searcher.JoinRoom(address).Open({[&] { opened = true; }, {}, {}});  // the old link just goes
  ASSERT_TRUE(RunUntil([&] { return opened && joined.size() == 2; }));
  // The same peer id shows that the host took the second link for the returning phone, not for a
  // new one.
  EXPECT_EQ(joined[1], joined[0]);
  EXPECT_EQ(searcher.ResumeToken(), token);
}

}  // namespace
}  // namespace multiplayer

/*
 * Runs real beacons and room lists over UDP on loopback, while a hand-moved clock decides when a
 * beacon is due and when a room goes stale. Announce sets what a beacon says, its Poll sends what
 * is due, and the list takes datagrams in when it is polled. Delivery still takes real time, so
 * the waits are bounded by the real steady clock and not by the manual one.
 */
#include "net/RoomList.h"

#include "LoopbackRoom.h"
#include "net/RoomBeacon.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace net {
namespace {

using namespace std::chrono_literals;
using testing::ManualClock;

std::unique_ptr<RoomList> ListenOnLoopback(const ManualClock& clock, std::uint16_t port = 0) {
  RoomListOptions options;
  options.port = port;
  options.clock = clock.Read();
  auto opened = RoomList::Listen(std::move(options));
  EXPECT_TRUE(opened.list) << opened.error;
  // The list is a member of a local, which a return does not move by itself; unique_ptr cannot be
  // copied, so the move has to be spelled out.
  return std::move(opened.list);
}

std::unique_ptr<RoomBeacon> BeaconTo(const std::string& destination, std::uint16_t port,
                                     const ManualClock& clock) {
  RoomBeaconOptions options;
  options.port = port;
  options.destination = destination;
  options.clock = clock.Read();
  auto opened = RoomBeacon::Open(std::move(options));
  EXPECT_TRUE(opened.beacon) << opened.error;
  return std::move(opened.beacon);
}

// Polls the list until it shows `count` rooms, bounded in rounds and real time.
bool HearRooms(RoomList& list, std::size_t count) {
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (std::chrono::steady_clock::now() < deadline) {
    list.Poll();
    // An exact match, so a list that already shows `count` rooms returns at the first poll,
    // whether or not newer datagrams are still on their way.
    if (list.Rooms().size() == count) {
      return true;
    }
    std::this_thread::sleep_for(1ms);  // waiting for a datagram in flight, not for a timer
  }
  return false;
}

TEST(RoomListTest, EveryListenerOnTheMachineHearsABroadcastRoomWithItsSendersAddress) {
  ManualClock clock;
  auto first = ListenOnLoopback(clock);
  ASSERT_TRUE(first);
  // Port 0 let the system pick a free port for the first list; the second opens that same port, so
  // the two must be able to share it.
  auto second = ListenOnLoopback(clock, first->Port());
  ASSERT_TRUE(second);
  auto beacon = BeaconTo("127.255.255.255", first->Port(), clock);
  ASSERT_TRUE(beacon);
  beacon->Announce({"Ann's room", 47800, 2, 5, kProtocolVersion});
  beacon->Poll();

  for (RoomList* list : {first.get(), second.get()}) {
    ASSERT_TRUE(HearRooms(*list, 1));
    const HeardRoom room = list->Rooms()[0];
    EXPECT_EQ(room.address, "127.0.0.1");
    EXPECT_EQ(room.announcement.name, "Ann's room");
    EXPECT_EQ(room.announcement.port, 47800);
    EXPECT_EQ(room.announcement.players, 2);
  }
}

TEST(RoomListTest, ARoomWhoseBeaconStopsLeavesTheListAfterAFewSeconds) {
  ManualClock clock;
  auto list = ListenOnLoopback(clock);
  auto kept = BeaconTo("127.0.0.1", list->Port(), clock);
  auto stopped = BeaconTo("127.0.0.1", list->Port(), clock);
  kept->Announce({"kept", 4000, 1, 5, kProtocolVersion});
  stopped->Announce({"stopped", 4001, 1, 5, kProtocolVersion});
  kept->Poll();
  stopped->Poll();
  ASSERT_TRUE(HearRooms(*list, 2));

  // Four one-second steps keep one beacon speaking while the other falls silent; its last word is
  // then four seconds old on the list's clock.
  for (int second = 0; second < 4; ++second) {
    clock.Advance(1s);
    kept->Poll();
  }
  ASSERT_TRUE(HearRooms(*list, 1));
  EXPECT_EQ(list->Rooms()[0].announcement.name, "kept");
}

TEST(RoomListTest, TheBeaconSpeaksOnceASecondAndARoomOfAnotherVersionIsLeftOut) {
  ManualClock clock;
  auto list = ListenOnLoopback(clock);
  auto beacon = BeaconTo("127.0.0.1", list->Port(), clock);
  auto other = BeaconTo("127.0.0.1", list->Port(), clock);
  other->Announce({"newer", 4002, 0, 5, kProtocolVersion + 1});
  other->Poll();
  beacon->Announce({"room", 4000, 0, 5, kProtocolVersion});
  beacon->Poll();
  ASSERT_TRUE(HearRooms(*list, 1));
  EXPECT_EQ(list->Rooms()[0].announcement.name, "room");

  beacon->Announce({"room", 4000, 3, 5, kProtocolVersion});
  beacon->Poll();
  ASSERT_TRUE(HearRooms(*list, 1));
  clock.Advance(500ms);
  beacon->Announce({"room", 4000, 4, 5, kProtocolVersion});  // a change goes out at once
  beacon->Poll();
  beacon->Poll();  // not due again within the second
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  // HearRooms would return at once here, as the list already shows one room, so the wait is for
  // the new player count instead.
  while (list->Rooms()[0].announcement.players != 4 &&
         std::chrono::steady_clock::now() < deadline) {
    list->Poll();
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(list->Rooms()[0].announcement.players, 4);
}

}  // namespace
}  // namespace net

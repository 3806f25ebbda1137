/*
 * Fills a room list by polling it until a steady-clock deadline, then prints one snapshot of it.
 */
#include "app/LanListing.h"

#include "net/RoomList.h"

#include <fmt/format.h>

#include <thread>

namespace app {

int PrintRoomsHeard(std::uint16_t beaconPort, std::chrono::milliseconds listening) {
  net::RoomListOptions options;
  options.port = beaconPort;
  auto opened = net::RoomList::Listen(std::move(options));
  if (!opened.list) {
    fmt::print(stderr, "{}\n", opened.error);
    return 1;
  }
  const auto end = std::chrono::steady_clock::now() + listening;
  while (std::chrono::steady_clock::now() < end) {
    opened.list->Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // The loop can end right after a sleep, so this poll takes in what arrived during it; with a
  // `listening` of zero it is the only poll.
  opened.list->Poll();
  const auto rooms = opened.list->Rooms();
  for (std::size_t i = 0; i < rooms.size(); ++i) {
    const net::HeardRoom& room = rooms[i];
    fmt::print("Server {}: {} at {}:{}, {}/{} players\n", i + 1, room.announcement.name,
               room.address, room.announcement.port, room.announcement.players,
               room.announcement.seats);
  }
  // Hearing nothing still returns 0.
  if (rooms.empty()) {
    fmt::print("no rooms heard\n");
  }
  return 0;
}

}  // namespace app

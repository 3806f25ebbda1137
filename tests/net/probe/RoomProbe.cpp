// A small program for the discovery test between network namespaces: `host` opens a room
// and announces it by broadcast, answering every text it receives; `find` listens for rooms,
// prints those it heard, joins the named one by the address its beacon came from and checks
// the answer. Every loop is bounded in time.
//   room_probe host NAME TCP_PORT BEACON_PORT SECONDS
//   room_probe find NAME BEACON_PORT
#include "net/RoomBeacon.h"
#include "net/RoomList.h"
#include "net/TcpHub.h"
#include "net/TcpLink.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// atoi gives 0 for text that does not start with a number, so the range check turns away words as
// well as 0. Exits with 2, the status of a usage error, so callers get a port they can use without
// a check.
std::uint16_t PortArgument(const char* text) {
  const int port = std::atoi(text);
  if (port <= 0 || port > 65535) {
    std::cerr << "not a port: " << text << "\n";
    std::exit(2);
  }
  return static_cast<std::uint16_t>(port);
}

// Returns 1 if the TCP port or the beacon cannot be opened and 0 once the time is up, whether or
// not anyone joined.
int Host(const std::string& name, std::uint16_t port, std::uint16_t beaconPort, int seconds) {
  net::TcpHubOptions hubOptions;
  hubOptions.port = port;
  auto listening = net::TcpHub::Listen(std::move(hubOptions));
  if (!listening.hub) {
    std::cerr << listening.error << "\n";
    return 1;
  }
  net::TcpHub& hub = *listening.hub;
  int players = 0;
  // The handlers hold players, hub and name by reference, so these must stay alive for as long as
  // the hub may call them.
  hub.Start({[&](net::PeerId, std::string_view) { ++players; },
             [&](net::PeerId peer, std::string_view text) {
               hub.Send(peer, name + " heard: " + std::string(text));
             },
             [&](net::PeerId, std::string_view) { --players; }});
  net::RoomBeaconOptions beaconOptions;
  beaconOptions.port = beaconPort;
  auto opened = net::RoomBeacon::Open(std::move(beaconOptions));
  if (!opened.beacon) {
    std::cerr << opened.error << "\n";
    return 1;
  }
  const auto end = Clock::now() + std::chrono::seconds(seconds);
  // No player count equals -1, so the first pass announces the room even while it is empty. After
  // that a new announcement is made only when the count has changed.
  int announced = -1;
  while (Clock::now() < end) {
    hub.Poll();
    if (players != announced) {
      announced = players;
      opened.beacon->Announce({name, hub.Port(), players, 5, net::kProtocolVersion});
    }
    opened.beacon->Poll();
    // The short wait keeps the loop from spinning, yet returns often enough to serve the beacon
    // and notice the end time.
    hub.WaitForActivity(10ms);
  }
  hub.Stop();
  return 0;
}

// Gives nullopt both when listening fails and when the name was not heard; only the first case
// prints its own error here.
std::optional<net::HeardRoom> FindRoom(const std::string& name, std::uint16_t beaconPort) {
  net::RoomListOptions options;
  options.port = beaconPort;
  auto opened = net::RoomList::Listen(std::move(options));
  if (!opened.list) {
    std::cerr << opened.error << "\n";
    return std::nullopt;
  }
  // Two seconds of listening, as the room list does; more only until the named room is heard.
  const auto start = Clock::now();
  std::optional<net::HeardRoom> found;
  // A room heard after half a second still means listening for the full two, one heard after five
  // ends the loop on that pass, and one never heard ends it after ten.
  while (Clock::now() < start + 10s && (Clock::now() < start + 2s || !found)) {
    opened.list->Poll();
    for (const net::HeardRoom& room : opened.list->Rooms()) {
      if (room.announcement.name == name) {
        // Overwritten on every pass, so the latest entry wins, and the last in the list if two
        // rooms share the name. It is never cleared, so a room that drops off the list later is
        // still returned.
        found = room;
      }
    }
    std::this_thread::sleep_for(20ms);
  }
  for (const net::HeardRoom& room : opened.list->Rooms()) {
    std::cout << "room " << room.announcement.name << " at " << room.address << ":"
              << room.announcement.port << " with " << room.announcement.players << "/"
              << room.announcement.seats << "\n";
  }
  return found;
}

int Find(const std::string& name, std::uint16_t beaconPort) {
  const auto room = FindRoom(name, beaconPort);
  if (!room) {
    std::cerr << "room " << name << " was not heard\n";
    return 1;
  }
  net::TcpLinkOptions options;
  // The TCP port comes from the announcement; beaconPort serves only for listening.
  options.host = room->address;
  options.port = room->announcement.port;
  net::TcpLink link(std::move(options));
  std::optional<std::string> answer;
  std::optional<std::string> lost;
  // The greeting is sent from the first handler, once the link is open. Answer and reason arrive
  // as views and are copied into strings, because they are read after the handlers have returned.
  link.Open({[&] { link.Send("hello"); }, [&](std::string_view text) { answer = text; },
             [&](std::string_view reason) { lost = reason; }});
  const auto end = Clock::now() + 10s;
  while (!answer && !lost && Clock::now() < end) {
    link.Poll();
    link.WaitForActivity(10ms);
  }
  // The answer is looked at before the loss, so a link that drops right after answering still
  // counts. With neither, the loop ran out of time and the message says "timed out".
  if (!answer) {
    std::cerr << "no answer from " << name << ": " << lost.value_or("timed out") << "\n";
    return 1;
  }
  std::cout << "answer " << *answer << "\n";
  link.Close();
  // Must match the text Host builds: for a room named "den" that is "den heard: hello".
  return *answer == name + " heard: hello" ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  // argc counts the program name too, so host with its four arguments makes 6 and find with its
  // two makes 4.
  if (mode == "host" && argc == 6) {
    return Host(argv[2], PortArgument(argv[3]), PortArgument(argv[4]), std::atoi(argv[5]));
  }
  if (mode == "find" && argc == 4) {
    return Find(argv[2], PortArgument(argv[3]));
  }
  std::cerr << "usage: room_probe host NAME TCP_PORT BEACON_PORT SECONDS\n"
               "       room_probe find NAME BEACON_PORT\n";
  return 2;
}

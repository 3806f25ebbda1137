// The simulator's look at the local network: listens for the rooms' beacons for a while and
// prints every room heard, one a line, numbered as the lobby numbers them.
#pragma once

#include <chrono>
#include <cstdint>

namespace app {

// Listens on `beaconPort` for `listening` and prints the rooms heard on standard output;
// returns the program's exit status (1 when the port cannot be listened on).
int PrintRoomsHeard(std::uint16_t beaconPort, std::chrono::milliseconds listening);

}  // namespace app

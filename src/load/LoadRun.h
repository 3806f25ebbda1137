// A load run against a game server: bot phones that connect, enter rooms, take seats, bet
// the minimum and stand in every round, and press at human pace (a chat line every 0.5 to
// 3 s, and never sooner than half a second after its last line reached the room, so that a
// server that falls behind cannot find it over the chat pace), each press timed from its
// sending to its arrival at every other phone of the room. A
// well-behaved bot's press that does not reach everyone, a refusal, or a connection lost counts as
// an error. Runs on one event loop, bounded in connections and in time; the caller gives only
// loopback addresses.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace load {

struct LoadOptions {
  std::string url;  // ws://host:port/ of the server
  int players = 100;
  std::chrono::seconds duration{30};    // of pressing, after everyone is seated
  std::chrono::seconds entryBound{60};  // for connecting and seating everyone
  int connectsPerSecond = 2000;         // how fast bots arrive
  std::uint64_t seed = 1;
  std::function<void()> whileAllPlay;  // called once at the end of pressing, bots still there
};

struct LoadReport {
  int connected = 0;  // bots that entered a room
  int seated = 0;
  int rooms = 0;
  long long presses = 0;
  long long arrivals = 0;
  long long rounds = 0;  // game rounds the rooms finished, summed over the rooms
  double p50Ms = 0;
  double p99Ms = 0;
  double maxMs = 0;
  long long errors = 0;  // refusals, lost connections, presses that did not reach everyone
  std::string firstError;
};

// Runs it to the end; the report of what happened.
LoadReport RunLoad(const LoadOptions& options);

}  // namespace load

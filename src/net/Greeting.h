// The record that opens a local-network connection, sent each way. The phone's (a Hello
// frame) says which protocol version it speaks and, when it comes back after a broken
// connection, the resume token it was given; the host's (a Welcome frame) answers with its
// own version and the token to keep. A host refuses a phone of another version with a
// message the player can act on.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace net {

// 2: a seat's record carries its doubled hands, and each split list holds one hand.
// 3: a seat's record carries its insurance.
inline constexpr int kProtocolVersion = 3;
inline constexpr double kMaxClockRate = 1000.0;

struct Greeting {
  int version = kProtocolVersion;
  // From the phone: the token it was given, empty on a first join. From the host: the
  // token to present on reconnecting to get the same place back.
  std::string resumeToken;
  // From the host: how many times faster than real time the room's game clock runs, which
  // every phone follows (tests and trials run rooms fast; network timeouts stay real time).
  double clockRate = 1.0;

  std::string ToText() const;
  // The record in `text`, or nothing when it is not one.
  static std::optional<Greeting> Parse(std::string_view text);
};

// What a host tells a phone that speaks `phoneVersion` when the host speaks `hostVersion`.
std::string VersionMismatchMessage(int hostVersion, int phoneVersion);

}  // namespace net

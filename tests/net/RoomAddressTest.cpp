/*
 * Feeds typed text to RoomAddress::Parse with 47800 as the port to fall back on, and checks that
 * it yields either an address or the reason it was refused.
 */
#include "net/RoomAddress.h"

#include <gtest/gtest.h>

#include <string>

namespace net {
namespace {

TEST(RoomAddressTest, ReadsWhatAPlayerTypes) {
  const struct {
    const char* typed;
    const char* host;
    std::uint16_t port;
  } cases[] = {
      {"127.0.0.1:5000", "127.0.0.1", 5000},
      {"  room.local  ", "room.local", 47800},
      {"[::1]:6000", "::1", 6000},
      {"[fe80::1]", "fe80::1", 47800},
      {"::1", "::1", 47800},  // more than one colon: an IPv6 address without a port
  };
  for (const auto& c : cases) {
    const auto parsed = RoomAddress::Parse(c.typed, 47800);
    // Stops before the dereferences below, which need an address; the text streamed in tells which
    // row failed.
    ASSERT_TRUE(parsed.address) << c.typed << ": " << parsed.error;
    EXPECT_EQ(parsed.address->host, c.host) << c.typed;
    EXPECT_EQ(parsed.address->port, c.port) << c.typed;
  }
}

TEST(RoomAddressTest, RefusesWhatCannotBeAnAddressAndPortWithAReason) {
  // 70000 is above 65535, the largest 16-bit port.
  for (const char* typed : {"", ":5000", "host:0", "host:70000", "host:12ab", "[::1", "[::1]x",
                            "a b:5000", "host;rm -rf:1"}) {
    const auto parsed = RoomAddress::Parse(typed, 47800);
    EXPECT_FALSE(parsed.address) << typed;
    EXPECT_FALSE(parsed.error.empty()) << typed;
  }
}

}  // namespace
}  // namespace net

/*
 * Checks the text form of a room announcement both ways: one built here survives ToText and Parse
 * unchanged, and a table of bad datagrams makes Parse return nothing. The table feeds one
 * parameterized test, so each row runs and is reported as a test of its own.
 */
#include "net/RoomAnnouncement.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace net {
namespace {

TEST(RoomAnnouncementTest, ReadsBackWhatItWrites) {
  const RoomAnnouncement sent{"Ann's room", 47800, 3, 5, kProtocolVersion};
  const auto read = RoomAnnouncement::Parse(sent.ToText());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->name, "Ann's room");
  EXPECT_EQ(read->port, 47800);
  EXPECT_EQ(read->players, 3);
  EXPECT_EQ(read->seats, 5);
  EXPECT_EQ(read->version, kProtocolVersion);
}

struct RefusedCase {
  const char* what;
  std::string datagram;
};

// GoogleTest finds this by argument-dependent lookup and prints the short label; without it a
// failing case would show as raw bytes.
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.what; }

class RoomAnnouncementRefusalTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RoomAnnouncementRefusalTest, IgnoresDatagramsThatAreNotAnnouncements) {
  EXPECT_FALSE(RoomAnnouncement::Parse(GetParam().datagram));
}

// The bad values include 6 players for 5 seats, port 70000 above the 16-bit 65535, a name of 65
// characters, and 600 spaces plus two braces, which make 602 bytes.
INSTANTIATE_TEST_SUITE_P(
    Datagrams, RoomAnnouncementRefusalTest,
    ::testing::Values(
        RefusedCase{"not JSON", "hello"},
        RefusedCase{"another program's beacon",
                    R"({"beacon":"other","version":1,"name":"a","port":1,"players":0,"seats":5})"},
        RefusedCase{"no port",
                    R"({"beacon":"blackjack-room","version":1,"name":"a","players":0,"seats":5})"},
        RefusedCase{
            "port out of range",
            R"({"beacon":"blackjack-room","version":1,"name":"a","port":70000,"players":0,"seats":5})"},
        RefusedCase{
            "more players than seats",
            R"({"beacon":"blackjack-room","version":1,"name":"a","port":1,"players":6,"seats":5})"},
        RefusedCase{
            "a name that is not text",
            R"({"beacon":"blackjack-room","version":1,"name":7,"port":1,"players":0,"seats":5})"},
        RefusedCase{"a name too long", R"({"beacon":"blackjack-room","version":1,"name":")" +
                                           std::string(65, 'n') +
                                           R"(","port":1,"players":0,"seats":5})"},
        RefusedCase{"over the datagram size", std::string(600, ' ') + "{}"}));

}  // namespace
}  // namespace net

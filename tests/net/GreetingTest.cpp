/*
 * Checks that a greeting survives being written and parsed, and that malformed text yields an
 * empty result.
 */
#include "net/Greeting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace net {
namespace {

TEST(GreetingTest, ReadsBackWhatItWrites) {
  const auto read = Greeting::Parse(Greeting{3, "abc", 12.5}.ToText());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->version, 3);
  EXPECT_EQ(read->resumeToken, "abc");
  EXPECT_DOUBLE_EQ(read->clockRate, 12.5);
  // The clock may be left out and then reads as 1.0; version and resume may not.
  EXPECT_DOUBLE_EQ(Greeting::Parse(R"({"version":1,"resume":""})")->clockRate, 1.0);
}

TEST(GreetingTest, RefusesWhatIsNotAGreeting) {
  // The last three are well-formed JSON with the right types, refused for their values: a clock of
  // 0, a clock of 1e9 and a 200-character token.
  for (const std::string& text : std::vector<std::string>{
           "", "[]", R"({"version":"1","resume":""})", R"({"version":1})",
           R"({"version":-1,"resume":""})", R"({"version":1,"resume":7})",
           R"({"version":1,"resume":"","clock":0})", R"({"version":1,"resume":"","clock":1e9})",
           R"({"version":1,"resume":")" + std::string(200, 'a') + R"("})"}) {
    EXPECT_FALSE(Greeting::Parse(text)) << text;
  }
}

}  // namespace
}  // namespace net

/*
 * Turns ordered_json values into text with ToCompactJson and compares the result with exact
 * strings. Together the cases fix the member order, the lack of spaces, the escaping, and what
 * happens to bytes that are not valid UTF-8.
 */
#include "engine/CompactJson.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace engine {
namespace {

using nlohmann::ordered_json;

TEST(CompactJsonTest, KeepsMembersInTheOrderTheyWereAddedWithoutSpaces) {
  ordered_json record;
  record["zeta"] = 1;
  record["alpha"] = true;
  // The largest 64-bit value shows that integers stay integers: passed through a double it would
  // come out as 9223372036854775808.
  record["chips"] = std::numeric_limits<std::int64_t>::max();
  record["ratio"] = 2.5;
  record["name"] = std::string_view("Ann Lee");
  record["hands"] =
      ordered_json::array({ordered_json::array({1, 13}), ordered_json::array({4, 1})});
  record["seat"] = ordered_json::object({{"row", 2}, {"at", -1}});
  EXPECT_EQ(ToCompactJson(record),
            R"({"zeta":1,"alpha":true,"chips":9223372036854775807,"ratio":2.5,)"
            R"("name":"Ann Lee","hands":[[1,13],[4,1]],"seat":{"row":2,"at":-1}})");
}

struct EscapeCase {
  std::string text;
  std::string json;
};

// GoogleTest finds this by its name and argument types and prints the JSON for a case; a struct
// with no printer is shown as raw bytes.
void PrintTo(const EscapeCase& c, std::ostream* out) { *out << c.json; }

class CompactJsonEscapeTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(CompactJsonEscapeTest, WritesStringsAsValidJson) {
  EXPECT_EQ(ToCompactJson(ordered_json(GetParam().text)), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    CompactJsonTest, CompactJsonEscapeTest,
    ::testing::Values(EscapeCase{R"(say "hi")", R"("say \"hi\"")"},
                      EscapeCase{R"(C:\deck)", R"("C:\\deck")"},
                      EscapeCase{"one\ntwo\ttab", R"("one\ntwo\ttab")"},
                      EscapeCase{std::string("a\x01z"), R"("a\u0001z")"},
                      EscapeCase{"caf\xc3\xa9 \xe2\x99\xa0", "\"caf\xc3\xa9 \xe2\x99\xa0\""},
                      // Truncated and stray bytes become U+FFFD instead of an exception.
                      EscapeCase{"ace \xe2\x99 of \xff", "\"ace \xef\xbf\xbd of \xef\xbf\xbd\""}));

TEST(CompactJsonTest, WritesInvalidUtf8InsideRecordsWithoutThrowing) {
  ordered_json record;
  record["nickname"] = std::string("\xc3(");
  std::string text;
  // 0xc3 announces a two-byte character, but "(" cannot continue it, so only the first byte is
  // replaced and the parenthesis survives.
  EXPECT_NO_THROW(text = ToCompactJson(record));
  EXPECT_EQ(text, "{\"nickname\":\"\xef\xbf\xbd(\"}");
}

TEST(CompactJsonTest, WritesAnAbsentOptionalAsNullAndAPresentOneAsItsValue) {
  ordered_json record;
  record["nickname"] = std::optional<std::string>{};
  record["table"] = std::optional<std::string>{"high roller"};
  EXPECT_EQ(ToCompactJson(record), R"({"nickname":null,"table":"high roller"})");
}

}  // namespace
}  // namespace engine

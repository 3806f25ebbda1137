/*
 * Builds one value twice, as an ordered_json document and through the streaming calls of
 * CompactJsonWriter, and requires equal text. Both sides must add members in the same order, since
 * the document keeps insertion order and the writer emits as it is called. A second test covers
 * text whose outermost value is not an object.
 */
#include "engine/CompactJsonWriter.h"

#include "engine/CompactJson.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace engine {
namespace {

using nlohmann::ordered_json;

// The streamed text must be the document writer's, byte for byte: stored rounds written
// either way are read back by the same readers.
TEST(CompactJsonWriterTest, WritesWhatTheDocumentWriterWritesForTheSameValue) {
  const std::string texts[] = {"plain",
                               "",
                               "quote \" and \\ backslash",
                               "tab\tnew\nline",
                               "\x01\x1f control",
                               "UTF-8 \xc3\xa9\xe2\x82\xac",
                               "broken \xc3\x28",
                               "/slash"};
  ordered_json document = ordered_json::object();
  CompactJsonWriter writer;
  writer.BeginObject();
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    // Using the text in the key as well sends the same awkward bytes through key escaping. The
    // index keeps the keys distinct and non-empty: the empty text gets the key "k1".
    const std::string key = "k" + std::to_string(i) + texts[i];
    document[key] = texts[i];
    writer.Key(key).String(texts[i]);
  }
  document["numbers"] = {0, -1, std::numeric_limits<std::int64_t>::min(),
                         std::numeric_limits<std::int64_t>::max()};
  writer.Key("numbers").BeginArray().Int(0).Int(-1);
  writer.Int(std::numeric_limits<std::int64_t>::min())
      .Int(std::numeric_limits<std::int64_t>::max());
  writer.EndArray();
  document["flags"] = {true, false, nullptr};
  writer.Key("flags").BeginArray().Bool(true).Bool(false).Null().EndArray();
  document["absent"] = nullptr;
  writer.Key("absent").StringOrNull(std::nullopt);
  // nlohmann reads a braced list as an object when every element is a pair that starts with a
  // string, so this is an object, while the number pairs under "cards" stay arrays.
  document["nested"] = {{"empty", ordered_json::array()},
                        {"none", ordered_json::object()},
                        {"cards", {{1, 13}, {4, 1}}}};
  writer.Key("nested").BeginObject();
  writer.Key("empty").BeginArray().EndArray();
  writer.Key("none").BeginObject().EndObject();
  writer.Key("cards").BeginArray();
  // Two arrays follow each other with no call for a comma, so the writer itself must know that a
  // second element needs one.
  writer.BeginArray().Int(1).Int(13).EndArray().BeginArray().Int(4).Int(1).EndArray();
  writer.EndArray().EndObject().EndObject();

  EXPECT_EQ(writer.Text(), ToCompactJson(document));
  // Equal texts could still be wrong in the same way, so the output is also checked to parse as
  // JSON.
  EXPECT_TRUE(ordered_json::accept(writer.Text()));
}

TEST(CompactJsonWriterTest, WritesTopLevelArraysAndLoneValues) {
  CompactJsonWriter array;
  array.BeginArray().String("a").BeginObject().Key("b").Int(2).EndObject().EndArray();
  EXPECT_EQ(array.Take(), R"(["a",{"b":2}])");
  CompactJsonWriter lone;
  lone.Int(7);
  EXPECT_EQ(lone.Text(), "7");
}

}  // namespace
}  // namespace engine

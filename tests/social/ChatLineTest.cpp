/*
 * Checks the plain text functions behind chat lines: cleaning typed text, joining and splitting
 * name and text, shortening a line for a small view, and deciding whether a line may be relayed
 * for a seat. Lengths count characters, not bytes, which the three-byte euro sign brings out.
 */
#include "social/ChatLine.h"

#include <gtest/gtest.h>

#include <string>

namespace social {
namespace {

struct CleaningCase {
  const char* name;
  std::string typed;
  std::string shown;
};

TEST(ChatLineTest, CleaningDropsControlsReplacesBrokenUtf8AndCapsByCharacters) {
  const std::string twoHundredEuros = [] {
    std::string text;
    for (int i = 0; i < 201; ++i) {
      text += "\xE2\x82\xAC";  // a three-byte character
    }
    return text;
  }();
  // Broken UTF-8 gives one replacement character for each bad byte: the cut sequence E2 82 yields
  // two and the surrogate ED A0 80 three. A removed escape byte leaves the printable rest of its
  // sequence, here [2J. The last row types 201 euro signs, 603 bytes, and keeps 200 of them, 600
  // bytes.
  const CleaningCase cases[] = {
      {"plain text stays", "good hand!", "good hand!"},
      {"spaces are text", "   ", "   "},
      {"line breaks cannot fake a second line", "hi\n<b>Bob</b> : I fold", "hi<b>Bob</b> : I fold"},
      {"other controls go", std::string("a\x01\x1b[2Jb\x7f", 8), "a[2Jb"},
      {"a stray continuation byte", "a\x80z", "a\xEF\xBF\xBDz"},
      {"a cut sequence at the end", "ok\xE2\x82", "ok\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"an overlong slash", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"a surrogate half", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"C1 controls go", "x\xC2\x85y", "xy"},
      {"four-byte characters stay", "\xF0\x9F\x83\x8F", "\xF0\x9F\x83\x8F"},
      {"200 characters, not bytes", twoHundredEuros, twoHundredEuros.substr(0, 600)},
  };
  for (const CleaningCase& c : cases) {
    EXPECT_EQ(CleanChatText(c.typed), c.shown) << c.name;
  }
}

TEST(ChatLineTest, ALineCarriesItsNameInBoldMarkersAndSplitsBack) {
  EXPECT_EQ(FormatChatLine("N", "T"), "<b>N</b> : T");
  // The split happens at the first closing marker, so a second one stays in the text and cannot
  // change the name.
  const std::optional<ChatLineParts> parts = SplitChatLine("<b>Bob</b> : hi </b> : there");
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->name, "Bob");
  EXPECT_EQ(parts->text, "hi </b> : there");
  EXPECT_FALSE(SplitChatLine("Bob: hi"));
  EXPECT_FALSE(SplitChatLine("<b>Bob hi"));
}

TEST(ChatLineTest, AShortViewCutsTheTextAndKeepsTheName) {
  EXPECT_EQ(ShortChatLine("<b>Bob</b> : hi", 5), "<b>Bob</b> : hi");
  EXPECT_EQ(ShortChatLine("<b>Bob</b> : hello", 5), "<b>Bob</b> : hello") << "exactly the limit";
  // The limit of 5 covers the text alone. The name and its markers are not counted, and the
  // ellipsis is added on top of the five characters.
  EXPECT_EQ(ShortChatLine("<b>Bob</b> : hello there", 5), "<b>Bob</b> : hello\xE2\x80\xA6");
  EXPECT_EQ(ShortChatLine("\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", 2),
            "\xE2\x82\xAC\xE2\x82\xAC\xE2\x80\xA6")
      << "no markers: cut whole, by characters";
}

TEST(ChatLineTest, ARelayedLineMustCarryTheSendingSeatsName) {
  // The result is the cleaned line, not the one passed in: the bell character is gone.
  EXPECT_EQ(RelayableChatLine("<b>Bob</b> : hi\x07", "Bob"), "<b>Bob</b> : hi");
  EXPECT_FALSE(RelayableChatLine("<b>Alice</b> : send me coins", "Bob")) << "claims another name";
  EXPECT_FALSE(RelayableChatLine("no markers at all", "Bob"));
  const std::string longText(300, 'x');
  // The cap of kChatCharacterLimit applies to the text after the name, so the name takes nothing
  // from it.
  EXPECT_EQ(RelayableChatLine(FormatChatLine("Bob", longText), "Bob"),
            FormatChatLine("Bob", std::string(kChatCharacterLimit, 'x')));
}

}  // namespace
}  // namespace social

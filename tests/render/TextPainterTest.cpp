/*
 * Checks how text runs are cut into lines and how large the resulting block is. Expected widths
 * are measured with the system's own fonts instead of being written as pixel counts, so the tests
 * don't depend on which font is found. Laid-out lines are turned into plain strings for
 * comparison.
 */
#include "render/TextPainter.h"

#include "RenderFixture.h"

#include <string>
#include <vector>

namespace render::testing {
namespace {

using Runs = TextPainter::Runs;

// Measuring and laying out must use the same size, or the widths from Width would not fit the
// lines they are compared with.
constexpr int kSize = 16;

class TextPainterTest : public RenderFixture {
 protected:
  int Width(const std::string& text, bool bold = false) {
    return Fonts().Measure(text, kSize, bold).first;
  }

  // Each line's text, its runs joined, bold marked as "<b>...</b>".
  std::vector<std::string> Lines(const Runs& runs, int wrapWidth) {
    std::vector<std::string> shown;
    for (const Runs& line : Text().Lay(runs, kSize, wrapWidth)) {
      std::string text;
      for (const auto& run : line) {
        text += run.bold ? "<b>" + run.text + "</b>" : run.text;
      }
      shown.push_back(text);
    }
    return shown;
  }
};

TEST_F(TextPainterTest, TextIsCutIntoLinesAtBreaksAndBeforeAWordThatPassesTheWidth) {
  struct Case {
    const char* name;
    Runs runs;
    int wrapWidth;
    std::vector<std::string> lines;
  };
  // A wrap width of 0 leaves the breaks as the only cuts. At a wrap the space stays on the line it
  // ends and does not count against the width: "one two " is accepted at the width of "one two".
  const Case cases[] = {
      {"one line", {{"nice hand", false}}, 0, {"nice hand"}},
      {"breaks, a leading one too", {{"\nfirst\nsecond", false}}, 0, {"", "first", "second"}},
      {"wrapped at a space", {{"one two three", false}}, Width("one two"), {"one two ", "three"}},
      {"weights kept across a wrap",
       {{"Ann", true}, {" : hello there", false}},
       Width("Ann", true) + Width(" : hello") + 2,  // a pixel or two of kerning either way
       {"<b>Ann</b> : hello ", "there"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Lines(c.runs, c.wrapWidth), c.lines);
  }
}

TEST_F(TextPainterTest, AWordWiderThanTheLineIsCutBetweenCharacters) {
  const int width = Width("éééééééééé");
  const std::string word(60, 'z');
  // An é takes two bytes in UTF-8, so it is appended as a string; the fill constructor used for z
  // repeats a single char.
  const std::string accents = [] {
    std::string text;
    for (int i = 0; i < 30; ++i) {
      text += "é";
    }
    return text;
  }();
  for (const std::string& text : {word, accents}) {
    const std::vector<std::string> lines = Lines({{text, false}}, width);
    ASSERT_GT(lines.size(), 1U);
    std::string joined;
    for (const std::string& line : lines) {
      EXPECT_LE(Width(line), width) << line;
      ASSERT_FALSE(line.empty());
      // UTF-8 continuation bytes start with the bits 10. In é, bytes C3 A9, the second gives A9 &
      // C0 = 80, so a cut between the two is caught.
      EXPECT_NE(static_cast<unsigned char>(line.front()) & 0xC0, 0x80)
          << "a line starts inside a character";
      joined += line;
    }
    EXPECT_EQ(joined, text) << "nothing is lost at the cuts";
  }
}

TEST_F(TextPainterTest, ABlockOfLinesMeasuresAndDrawsAsItsLinesStacked) {
  const SDL_Point one = Text().Measure({{"first", false}}, kSize);
  const SDL_Point two = Text().Measure({{"first\nsecond", false}}, kSize);
  EXPECT_EQ(two.y, 2 * one.y);
  // The block is as wide as its widest line, here the second.
  EXPECT_EQ(two.x, Width("second"));
  const Texture& block = Text().Line({{"first\nsecond", false}}, kSize, {}, 0);
  EXPECT_EQ(block.width, two.x);
  EXPECT_EQ(block.height, two.y);
  const SDL_Point wrapped = Text().Measure({{"one two three", false}}, kSize, Width("one two"));
  EXPECT_EQ(wrapped.y, 2 * one.y);
  // The first line ends in a space; this bound holds whether or not that space is measured.
  EXPECT_LE(wrapped.x, Width("one two "));
}

}  // namespace
}  // namespace render::testing

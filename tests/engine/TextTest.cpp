/*
 * Checks how bold tags in a label's markup split it into plain and bold runs. Matched pairs
 * disappear and set the style, tags without a partner stay as text, and neighbouring runs of the
 * same style become one.
 */
#include "engine/Text.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace engine {

// Readable failures: gtest finds this beside the type.
static void PrintTo(const Text::Run& run, std::ostream* out) {
  *out << (run.bold ? "bold \"" : "plain \"") << run.text << '"';
}

namespace {

using Runs = std::vector<Text::Run>;

TEST(TextTest, BoldTagsSplitTheContentIntoRunsAndUnmatchedTagsStayText) {
  struct Case {
    const char* markup;
    Runs runs;
    const char* plain;
  };
  const Case cases[] = {
      {"", {}, ""},
      {"Bet 100", {{"Bet 100", false}}, "Bet 100"},
      {"<b>Bet</b> 100", {{"Bet", true}, {" 100", false}}, "Bet 100"},
      {"Win <b>200</b>!", {{"Win ", false}, {"200", true}, {"!", false}}, "Win 200!"},
      {"<b>Bet</b><b>100</b>", {{"Bet100", true}}, "Bet100"},
      {"<b></b>Bet", {{"Bet", false}}, "Bet"},
      {"<b>a<b>b</b>c</b>", {{"abc", true}}, "abc"},
      // Tags without a partner.
      {"<b>Bet 100", {{"<b>Bet 100", false}}, "<b>Bet 100"},
      {"Bet</b> 100", {{"Bet</b> 100", false}}, "Bet</b> 100"},
      {"<b>Bet</b></b>", {{"Bet", true}, {"</b>", false}}, "Bet</b>"},
      {"</b><b>Bet</b>", {{"</b>", false}, {"Bet", true}}, "</b>Bet"},
      {"<b>a<b>b</b>", {{"<b>a", false}, {"b", true}}, "<b>ab"},
      {"<b Bet</b", {{"<b Bet</b", false}}, "<b Bet</b"},
  };
  Engine engine;
  auto& text = engine.CreateObject("Label").AddComponent<Text>();
  // A closing tag pairs with the nearest open one before it. In <b>a<b>b</b> it takes the second
  // <b>, so the first stays as text and only b is bold. In <b>a<b>b</b>c</b> both pairs match, and
  // abc is a single bold run.
  for (const Case& c : cases) {
    // The same label is used for each row, so setting the text must replace the earlier runs, not
    // add to them.
    text.SetText(c.markup);
    EXPECT_EQ(text.Runs(), c.runs) << c.markup;
    EXPECT_EQ(text.PlainText(), c.plain) << c.markup;
    EXPECT_EQ(text.GetText(), c.markup) << "the markup itself is kept";
  }
}

}  // namespace
}  // namespace engine

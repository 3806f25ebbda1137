/*
 * Checks the timed input scripts: text lines become steps sorted by time, which are then handed
 * out as the clock reaches them. Parsing and loading either give a whole script or nothing and an
 * error text. The tests cover order and hand-out, refused lines, and refused files.
 */
#include "render/InputScript.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace render::testing {
namespace {

// Lets a test give the script as a string; the error is passed through to the caller unchanged.
std::optional<InputScript> Parse(const std::string& text, std::string& error) {
  std::istringstream stream(text);
  return InputScript::Parse(stream, error);
}

TEST(InputScriptTest, StepsAreReadInTimeOrderAndHandedOutOnceWhenDue) {
  std::string error;
  // The screenshot at 3.0 is written first but must come out last, while the two steps at 2.0 and
  // the two at 2.5 must stay as written.
  std::optional<InputScript> script = Parse(
      "# a round\n"
      "3.0 screenshot after deal.png\n"
      "\n"
      "1.5 click 400 300\n"
      "2.0 key Escape\r\n"
      "2.0 tap DealButton\n"
      "2.5 type Alice B\n"
      "2.5 expect-scene LevelScene\n",
      error);
  ASSERT_TRUE(script) << error;
  const std::vector<ScriptStep>& steps = script->Steps();
  // Eight lines give six steps, since the comment and the blank line make none.
  ASSERT_EQ(steps.size(), 6u);
  EXPECT_EQ(steps[0].action, ScriptStep::Action::Click);
  EXPECT_EQ(steps[0].x, 400);
  EXPECT_EQ(steps[0].y, 300);
  EXPECT_EQ(steps[1].argument, "Escape") << "a carriage return is not part of the key name";
  EXPECT_EQ(steps[2].argument, "DealButton") << "steps at the same time keep their order";
  EXPECT_EQ(steps[3].argument, "Alice B") << "typed text keeps its spaces";
  EXPECT_EQ(steps[4].action, ScriptStep::Action::ExpectScene);
  EXPECT_EQ(steps[4].argument, "LevelScene");
  EXPECT_EQ(steps[5].argument, "after deal.png");

  EXPECT_EQ(script->NextTime(), 1.5);
  EXPECT_TRUE(script->TakeNext(1.0).empty());
  // Both 1.5 and 2.0 are due at this time, but one call hands out only the steps that share the
  // earliest time. A caller must therefore call again until nothing comes back.
  EXPECT_EQ(script->TakeNext(2.0).size(), 1u) << "one moment at a time: the click first";
  EXPECT_EQ(script->TakeNext(2.0).size(), 2u) << "then both steps at 2.0";
  EXPECT_TRUE(script->TakeNext(2.0).empty()) << "a step is handed out once";
  EXPECT_EQ(script->TakeNext(10.0).size(), 2u) << "the text and the scene check at 2.5";
  EXPECT_EQ(script->TakeNext(10.0).size(), 1u);
  EXPECT_TRUE(script->Finished());
  // With no step left there is no next time, so the result must be tested before it is used.
  EXPECT_FALSE(script->NextTime());
}

TEST(InputScriptTest, ABadLineIsReportedByNumberAndNothingIsKept) {
  struct BadCase {
    const char* line;
    const char* reason;
  };
  const BadCase cases[] = {
      {"soon click 1 2", "time in seconds"},
      {"-1 click 1 2", "time in seconds"},
      {"1.0", "expected an action"},
      {"1.0 clik 1 2", "unknown action \"clik\""},
      {"1.0 click 1", "two window coordinates"},
      {"1.0 click 1 -2", "two window coordinates"},
      {"1.0 click 1 2 3", "two window coordinates"},
      {"1.0 key", "key needs an argument"},
      {"1.0 screenshot   ", "screenshot needs an argument"},
      {"1.0 expect-scene", "expect-scene needs an argument"},
  };
  for (const BadCase& c : cases) {
    std::string error;
    EXPECT_FALSE(Parse(std::string("0.5 click 1 1\n") + c.line + "\n", error)) << c.line;
    EXPECT_NE(error.find("line 2: "), std::string::npos) << c.line << ": " << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.line << ": " << error;
  }
}

TEST(InputScriptTest, OnlyARegularFileOfASaneSizeIsRead) {
  const platform::testing::TempFolder folder;
  const std::filesystem::path large = folder.Path() / "large.script";
  // One byte above the limit, and all of it a comment, so only the size can be the reason for
  // refusal. The unnamed stream closes at the end of the statement, so the file is complete before
  // it is loaded.
  std::ofstream(large) << std::string(InputScript::kLargestScript + 1, '#');
  const std::filesystem::path fine = folder.Path() / "fine.script";
  std::ofstream(fine) << "0.5 tap DealButton\n";
  struct LoadCase {
    std::string file;
    const char* reason;
  };
  // The device matters because it never ends: it has to be refused by its kind, before a read is
  // tried.
  const LoadCase cases[] = {
      {"/nonexistent/round.script", "No such file or directory"},
      {folder.Path().string(), "not a regular file"},
      {"/dev/zero", "not a regular file"},
      {large.string(), "larger than 1024 KiB"},
  };
  for (const LoadCase& c : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::Load(c.file, error)) << c.file;
    EXPECT_NE(error.find(c.file), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  std::string error;
  EXPECT_TRUE(InputScript::Load(fine.string(), error)) << error;
}

}  // namespace
}  // namespace render::testing

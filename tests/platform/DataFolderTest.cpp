/*
 * The data folder is tested in two parts: where it lies, given the environment, and how it treats
 * files. The first part sets XDG_DATA_HOME and HOME for each row and compares the resulting paths.
 * The second uses a fixture with a temporary root and a log capture, and checks return values, log
 * entries and the real folder contents together. That way a failed write must be reported and must
 * also leave nothing behind.
 */
#include "platform/DataFolder.h"

#include "EnvironmentOverride.h"
#include "support/FileSizeCap.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace platform::testing {
namespace {

namespace fs = std::filesystem;

// The home folder from the password database, expected when HOME is unset or relative. Without an
// entry for the user the path is empty.
fs::path PasswordHome() {
  const passwd* entry = getpwuid(getuid());
  return entry != nullptr ? fs::path(entry->pw_dir) : fs::path();
}

TEST(DataFolderLocationTest, FollowsXdgDataHomeThenHome) {
  struct LocationCase {
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    fs::path expected;
  };
  // An absolute XDG_DATA_HOME wins, with or without a trailing slash. Unset, empty or relative, it
  // gives way to HOME, and an unset or relative HOME gives way to the password entry.
  const LocationCase cases[] = {
      {"/srv/xdg", "/home/ada", "/srv/xdg/blackjack"},
      {"/srv/xdg/", "/home/ada", "/srv/xdg/blackjack"},
      {std::nullopt, "/home/ada", "/home/ada/.local/share/blackjack"},
      {"", "/home/ada", "/home/ada/.local/share/blackjack"},
      {"relative/xdg", "/home/ada", "/home/ada/.local/share/blackjack"},
      {std::nullopt, std::nullopt, PasswordHome() / ".local/share/blackjack"},
      {std::nullopt, "relative/home", PasswordHome() / ".local/share/blackjack"},
  };
  for (const LocationCase& location : cases) {
    SCOPED_TRACE("XDG_DATA_HOME=" + location.xdgDataHome.value_or("(unset)") +
                 " HOME=" + location.home.value_or("(unset)"));
    // Both overrides need a name: an unnamed temporary would put the old value back at the end of
    // its own statement, before the checks. They end with each pass, so no row sees the values of
    // the one before.
    const EnvironmentOverride xdgDataHome("XDG_DATA_HOME", location.xdgDataHome);
    const EnvironmentOverride home("HOME", location.home);
    EXPECT_EQ(DataFolder::DefaultLocation(), location.expected);
    EXPECT_EQ(DataFolder().Path(), location.expected);
    EXPECT_EQ(DataFolder().PreferencesPath(), location.expected / "preferences.sqlite3");
  }
}

class DataFolderTest : public ::testing::Test {
 protected:
  // Reads the disk directly, so subfolders and leftover files show up that ListFiles might not
  // report. Sorted because directory_iterator promises no order.
  std::vector<std::string> Names(const fs::path& folder) const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // Members are initialised in the order they are declared: path_ is built from root_ and folder_
  // from path_, so keep this order.
  TempFolder root_;
  LogCapture log_;
  fs::path path_ = root_.Path() / "data";  // not created: the first write must make it
  DataFolder folder_{path_};
};

TEST_F(DataFolderTest, MissingFolderReadsAsEmptyWithoutErrors) {
  EXPECT_TRUE(folder_.ListFiles().empty());
  EXPECT_FALSE(folder_.Exists("save.json"));
  EXPECT_EQ(folder_.ReadFile("save.json"), std::nullopt);
  EXPECT_FALSE(folder_.Delete("save.json"));
  // A missing folder or file is an ordinary answer, not a fault, so nothing from warning level up
  // may be logged.
  EXPECT_EQ(log_.CountFrom(spdlog::level::warn), 0u) << log_.Text();
}

TEST_F(DataFolderTest, WritesReplacesListsAndDeletesFiles) {
  // The length is given because the text holds a null byte, at which the plain constructor would
  // stop after "a". All 5 bytes must come back unchanged.
  const std::string binary("a\0b\xFF\n", 5);
  ASSERT_TRUE(folder_.WriteFile("save.json", R"({"chips":500})"));
  ASSERT_TRUE(folder_.WriteFile("scores.bin", binary));
  ASSERT_TRUE(folder_.WriteFile("empty", ""));
  ASSERT_TRUE(folder_.WriteFile("save.json", R"({"chips":750})"));
  // A folder among the files: Exists, ListFiles and Delete must all pass it over.
  fs::create_directory(path_ / "sub");

  EXPECT_TRUE(folder_.Exists("save.json"));
  EXPECT_FALSE(folder_.Exists("sub"));
  EXPECT_EQ(folder_.ReadFile("save.json"), R"({"chips":750})");
  EXPECT_EQ(folder_.ReadFile("scores.bin"), binary);
  EXPECT_EQ(folder_.ReadFile("empty"), "");
  const std::vector<DataFolder::File> files = folder_.ListFiles();
  // Four writes make three files, since save.json is written twice. An ASSERT, because the loop
  // below uses the size to index expectedNames.
  ASSERT_EQ(files.size(), 3u);
  const char* const expectedNames[] = {"empty", "save.json", "scores.bin"};
  for (std::size_t index = 0; index < files.size(); ++index) {
    EXPECT_EQ(files[index].name, expectedNames[index]);
    EXPECT_EQ(files[index].path, path_ / expectedNames[index]);
  }
  // No temporary file is left behind by the writes.
  EXPECT_EQ(Names(path_), (std::vector<std::string>{"empty", "save.json", "scores.bin", "sub"}));

  EXPECT_TRUE(folder_.Delete("save.json"));
  EXPECT_FALSE(folder_.Exists("save.json"));
  EXPECT_FALSE(folder_.Delete("save.json"));
  EXPECT_FALSE(folder_.Delete("sub"));
  EXPECT_TRUE(fs::is_directory(path_ / "sub"));
  EXPECT_EQ(folder_.ListFiles().size(), 2u);
}

TEST_F(DataFolderTest, FailedWriteIsLoggedAndLeavesNoFile) {
  // A plain file at the folder's path makes it impossible to create the folder. The unnamed stream
  // is closed at the end of this statement, so the file is in place before the write is tried.
  std::ofstream(path_) << "a file where the folder should be";
  EXPECT_FALSE(folder_.WriteFile("save.json", "{}"));
  EXPECT_TRUE(log_.Has(spdlog::level::err, path_.string())) << log_.Text();
  EXPECT_EQ(Names(root_.Path()), std::vector<std::string>{"data"});
}

TEST_F(DataFolderTest, FailedReplaceKeepsTheOldFileWhole) {
  ASSERT_TRUE(folder_.WriteFile("save.json", "old"));
  {
    // The new text of 4096 bytes cannot fit under the 1024 byte cap, so the write breaks off after
    // save.json already exists. The inner block lifts the cap before the checks.
    const FileSizeCap diskFull(1024);
    EXPECT_FALSE(folder_.WriteFile("save.json", std::string(4096, 'n')));
  }
  EXPECT_TRUE(log_.Has(spdlog::level::err, "save.json")) << log_.Text();
  EXPECT_EQ(folder_.ReadFile("save.json"), "old");
  // The partly written temporary file is gone too.
  EXPECT_EQ(Names(path_), std::vector<std::string>{"save.json"});
}

TEST_F(DataFolderTest, NamesThatCouldLeaveTheFolderAreRefused) {
  ASSERT_TRUE(folder_.WriteFile("keep", "kept"));
  std::ofstream(root_.Path() / "outside") << "outside";
  // Not every name here would really leave the folder: "a..b" and ".hidden" are refused as well.
  // The last is 6 bytes with a null after "keep"; cut off there, it would reach the existing file,
  // which is why its text is checked at the end.
  const std::string names[] = {
      "",           "a/b",       "/etc/passwd", "..",      ".",
      "../outside", "data/../x", "a..b",        ".hidden", std::string("keep\0x", 6)};
  for (const std::string& name : names) {
    SCOPED_TRACE("name \"" + name + "\"");
    const std::size_t errorsBefore = log_.CountFrom(spdlog::level::err);
    EXPECT_FALSE(folder_.WriteFile(name, "x"));
    EXPECT_FALSE(folder_.Exists(name));
    EXPECT_EQ(folder_.ReadFile(name), std::nullopt);
    EXPECT_FALSE(folder_.Delete(name));
    // Each of the four calls must log exactly one error, so a refusal is never silent, unlike the
    // lookup of a file that is merely missing.
    EXPECT_EQ(log_.CountFrom(spdlog::level::err), errorsBefore + 4) << log_.Text();
  }
  EXPECT_EQ(Names(root_.Path()), (std::vector<std::string>{"data", "outside"}));
  EXPECT_EQ(Names(path_), std::vector<std::string>{"keep"});
  EXPECT_EQ(folder_.ReadFile("keep"), "kept");
}

}  // namespace
}  // namespace platform::testing

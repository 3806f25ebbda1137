/*
 * Checks which path the settings file gets from the environment, and what reading it gives: the
 * JSON object, or no document with a log entry that tells a plain absence from an error. The
 * fixture puts raw text at a path in a temporary folder and reads it through one SettingsFile
 * built before the text exists, so Read has to look at the disk when it is called.
 */
#include "platform/SettingsFile.h"

#include "EnvironmentOverride.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace platform::testing {
namespace {

namespace fs = std::filesystem;

TEST(SettingsFileLocationTest, FollowsXdgConfigHomeThenHome) {
  struct LocationCase {
    std::optional<std::string> xdgConfigHome;
    fs::path expected;
  };
  // Unset, empty and relative values of XDG_CONFIG_HOME must all fall back to HOME;
  // "relative/config" may not lead to a path that depends on the working directory.
  const LocationCase cases[] = {
      {"/srv/config", "/srv/config/blackjack/settings.json"},
      {std::nullopt, "/home/ada/.config/blackjack/settings.json"},
      {"", "/home/ada/.config/blackjack/settings.json"},
      {"relative/config", "/home/ada/.config/blackjack/settings.json"},
  };
  const EnvironmentOverride home("HOME", "/home/ada");
  for (const LocationCase& location : cases) {
    SCOPED_TRACE("XDG_CONFIG_HOME=" + location.xdgConfigHome.value_or("(unset)"));
    // Lives for one pass of the loop, so one case's override is gone before the next is made.
    const EnvironmentOverride configHome("XDG_CONFIG_HOME", location.xdgConfigHome);
    EXPECT_EQ(SettingsFile::DefaultLocation(), location.expected);
    EXPECT_EQ(SettingsFile().Path(), location.expected);
  }
}

class SettingsFileTest : public ::testing::Test {
 protected:
  void Write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }

  TempFolder folder_;
  LogCapture log_;
  // Members are initialised in the order they are declared: path_ needs folder_, and file_ needs
  // path_.
  fs::path path_ = folder_.Path() / "settings.json";
  SettingsFile file_{path_};
};

TEST_F(SettingsFileTest, AMissingFileIsNoDocumentAndNoError) {
  EXPECT_EQ(file_.Read(), std::nullopt);
  EXPECT_TRUE(log_.Has(spdlog::level::info, path_.string())) << log_.Text();
  EXPECT_EQ(log_.CountFrom(spdlog::level::warn), 0u) << log_.Text();
}

TEST_F(SettingsFileTest, AnObjectIsReadAsItIs) {
  Write(R"({"storePage": "https://store.test/bj", "remote": {"AdCount": 7}})");
  const std::optional<nlohmann::json> document = file_.Read();
  ASSERT_TRUE(document.has_value());
  EXPECT_EQ((*document)["storePage"], "https://store.test/bj");
  EXPECT_EQ((*document)["remote"]["AdCount"], 7);
  EXPECT_EQ(log_.CountFrom(spdlog::level::warn), 0u) << log_.Text();
}

TEST_F(SettingsFileTest, WhatIsNotAJsonObjectIsReportedAndReadAsNoDocument) {
  const struct {
    const char* name;
    const char* text;
    const char* reason;
  } cases[] = {
      {"cut short", R"({"storePage": "https://store.test)", "not valid JSON"},
      {"empty", "", "not valid JSON"},
      {"an array", R"(["storePage"])", "array"},
      {"a number", "42", "number"},
  };
  // Opening the stream truncates the file, so a case reads nothing of the text before it.
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.name);
    Write(bad.text);
    EXPECT_EQ(file_.Read(), std::nullopt);
    EXPECT_TRUE(log_.Has(spdlog::level::err, path_.string(), bad.reason)) << log_.Text();
  }
}

TEST_F(SettingsFileTest, AFolderInThePlaceOfTheFileIsReported) {
  // Something does exist at the path here, so it must be reported as an error, not passed over
  // like a missing file.
  fs::create_directory(path_);
  EXPECT_EQ(file_.Read(), std::nullopt);
  EXPECT_TRUE(log_.Has(spdlog::level::err, "cannot read", path_.string())) << log_.Text();
}

}  // namespace
}  // namespace platform::testing

/*
 * Gathers facts about the desktop with a data folder at hand and checks them, above all the
 * identifier of the installation. The identifier is kept in a file in that folder, so the tests
 * prepare the folder in different states (new, holding a damaged file, impossible to create) and
 * compare what Gather returns with what the file then holds.
 */
#include "platform/DesktopFacts.h"

#include "platform/DataFolder.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>

namespace platform::testing {
namespace {

// Accepts exactly 32 hex digits in either case. The cast is needed because isxdigit is undefined
// for negative values, which a plain char can have.
bool IsHexIdentifier(const std::string& text) {
  return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
           return std::isxdigit(static_cast<unsigned char>(c)) != 0;
         });
}

TEST(DesktopFactsTest, TheInstallationKeepsOneRandomIdentifierOfItsOwn) {
  TempFolder root;
  DataFolder folder(root.Path() / "data");
  const DesktopFacts first = DesktopFacts::Gather(folder);
  EXPECT_TRUE(IsHexIdentifier(first.uniqueIdentifier)) << first.uniqueIdentifier;
  EXPECT_EQ(folder.ReadFile(DesktopFacts::kInstallationIdFile), first.uniqueIdentifier);
  // A second Gather on the same folder must return the stored identifier, not draw a new one.
  EXPECT_EQ(DesktopFacts::Gather(folder).uniqueIdentifier, first.uniqueIdentifier);

  DataFolder other(root.Path() / "other");
  // Another folder counts as another installation, so the identifier cannot come from the machine
  // alone.
  EXPECT_NE(DesktopFacts::Gather(other).uniqueIdentifier, first.uniqueIdentifier);
}

TEST(DesktopFactsTest, ADamagedIdentifierFileIsReplaced) {
  TempFolder root;
  DataFolder folder(root.Path());
  // Text of the wrong form, with a line break in it, must not be passed on as the identifier; a
  // new one takes its place in the file too.
  ASSERT_TRUE(folder.WriteFile(DesktopFacts::kInstallationIdFile, "not an id\nBcc: x@y"));
  const DesktopFacts facts = DesktopFacts::Gather(folder);
  EXPECT_TRUE(IsHexIdentifier(facts.uniqueIdentifier)) << facts.uniqueIdentifier;
  EXPECT_EQ(folder.ReadFile(DesktopFacts::kInstallationIdFile), facts.uniqueIdentifier);
}

TEST(DesktopFactsTest, ThePlatformAndTheSystemAreNamed) {
  TempFolder root;
  DataFolder folder(root.Path());
  const DesktopFacts facts = DesktopFacts::Gather(folder);
  EXPECT_EQ(facts.platformName, "Linux");
  // The space belongs to the prefix, so a bare "Linux" does not pass.
  EXPECT_TRUE(facts.operatingSystem.starts_with("Linux ")) << facts.operatingSystem;
  EXPECT_FALSE(facts.model.empty());
}

TEST(DesktopFactsTest, AFolderThatCannotBeWrittenStillGivesAnIdentifierForTheRun) {
  TempFolder root;
  LogCapture log;
  std::ofstream(root.Path() / "blocked") << "a file where the folder should be";
  DataFolder folder(root.Path() / "blocked");
  EXPECT_TRUE(IsHexIdentifier(DesktopFacts::Gather(folder).uniqueIdentifier));
  // The identifier could not be stored, so the next run would get another; the log has to say so.
  EXPECT_TRUE(log.Has(spdlog::level::warn, "this run only")) << log.Text();
}

}  // namespace
}  // namespace platform::testing

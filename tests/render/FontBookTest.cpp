/*
 * Checks that font files are searched for in a list of folders, opened together as one book and
 * used to measure text. Opening reports failure as a null book with a message, so the tests look
 * at the pointer before using it. They need the regular and bold faces installed on the machine.
 */
#include "render/FontBook.h"

#include <gtest/gtest.h>

namespace render::testing {
namespace {

TEST(FontBookTest, TheSystemFontsAreFoundAndOpenAtAnySize) {
  std::string error;
  std::unique_ptr<FontBook> fonts = FontBook::Open(FontBook::SystemFontFolders(), error);
  ASSERT_NE(fonts, nullptr) << error;
  const auto [regularWidth, regularHeight] = fonts->Measure("Blackjack", 24, false);
  const auto [boldWidth, boldHeight] = fonts->Measure("Blackjack", 24, true);
  EXPECT_GT(regularHeight, 20);
  EXPECT_GT(boldWidth, regularWidth) << "bold is drawn with the wider face";
  EXPECT_GT(fonts->Measure("Blackjack", 48, false).first, regularWidth);
  EXPECT_NE(fonts->Font(0, false), nullptr) << "sizes below one pixel open at one";
}

TEST(FontBookTest, AMissingFontIsAClearErrorNotACrash) {
  std::string error;
  EXPECT_EQ(FontBook::Open({"/nonexistent/fonts"}, error), nullptr);
  // The message must name the missing file, the folder searched and the package that provides the
  // fonts, so that a user can act on it.
  EXPECT_NE(error.find(FontBook::kRegularFile), std::string::npos) << error;
  EXPECT_NE(error.find("/nonexistent/fonts"), std::string::npos) << error;
  EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos) << error;
}

TEST(FontBookTest, FilesAreFoundInSubfoldersOfTheFoldersGiven) {
  const std::optional<std::filesystem::path> found =
      FontBook::FindFile(FontBook::kBoldFile, FontBook::SystemFontFolders());
  ASSERT_TRUE(found);
  EXPECT_EQ(found->filename(), FontBook::kBoldFile);
  // A file that is nowhere below the folders gives an empty result.
  EXPECT_FALSE(FontBook::FindFile("NoSuchFace.ttf", FontBook::SystemFontFolders()));
}

}  // namespace
}  // namespace render::testing

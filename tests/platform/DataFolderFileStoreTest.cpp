/*
 * A file store is built over a data folder inside a temporary one, and a picture is taken through
 * writing, listing, reading and deletion. A name that climbs out of the folder must be refused for
 * writing and reading.
 */
#include "platform/DataFolderFileStore.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(DataFolderFileStoreTest, FilesGoToTheDataFolderAndComeBack) {
  testing::TempFolder temp;
  DataFolderFileStore files(DataFolder(temp.Path() / "data"));

  EXPECT_TRUE(files.ListFiles().empty());
  EXPECT_TRUE(files.WriteFile("FacebookProfilePicture.png", "picture"));
  EXPECT_TRUE(files.Exists("FacebookProfilePicture.png"));
  EXPECT_EQ(files.ReadFile("FacebookProfilePicture.png"), "picture");

  const auto listed = files.ListFiles();
  ASSERT_EQ(listed.size(), 1U);
  EXPECT_EQ(listed[0].name, "FacebookProfilePicture.png");
  EXPECT_EQ(listed[0].path, (temp.Path() / "data" / "FacebookProfilePicture.png").string());

  EXPECT_TRUE(files.Delete("FacebookProfilePicture.png"));
  EXPECT_FALSE(files.Exists("FacebookProfilePicture.png"));
  // Deleting a file that is already gone reports false.
  EXPECT_FALSE(files.Delete("FacebookProfilePicture.png"));
}

TEST(DataFolderFileStoreTest, NamesThatLeaveTheFolderAreRefused) {
  testing::TempFolder temp;
  DataFolderFileStore files(DataFolder(temp.Path() / "data"));
  EXPECT_FALSE(files.WriteFile("../outside.png", "x"));
  EXPECT_FALSE(files.ReadFile("../outside.png").has_value());
  // Looks at the disk itself, since "data/../outside.png" would land beside the data folder, where
  // the store does not list.
  EXPECT_FALSE(std::filesystem::exists(temp.Path() / "outside.png"));
}

}  // namespace
}  // namespace platform

/*
 * A data folder can be claimed by one holder at a time, and the claim ends when the holder is
 * destroyed or its process is killed. The second case needs a real child process, which reports
 * through a pipe.
 */
#include "platform/DataFolderLock.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace platform::testing {
namespace {

TEST(DataFolderLockTest, SecondClaimOnAFolderIsRefusedWithTheFolderNamed) {
  TempFolder folder;
  std::string error;
  std::optional<DataFolderLock> first = DataFolderLock::Take(folder.Path() / "data", error);
  ASSERT_TRUE(first) << error;
  std::optional<DataFolderLock> second = DataFolderLock::Take(folder.Path() / "data", error);
  EXPECT_FALSE(second);
  EXPECT_NE(error.find("already running"), std::string::npos) << error;
  EXPECT_NE(error.find((folder.Path() / "data").string()), std::string::npos) << error;

  first.reset();
  EXPECT_TRUE(DataFolderLock::Take(folder.Path() / "data", error)) << error;
}

TEST(DataFolderLockTest, AKilledHolderLeavesTheFolderFree) {
  TempFolder folder;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::string error;
    std::optional<DataFolderLock> held = DataFolderLock::Take(folder.Path(), error);
    const char answer = held ? 'y' : 'n';
    (void)!write(ready[1], &answer, 1);
    // Keeps the child, and with it the lock, alive until the parent kills it.
    pause();
    _exit(0);
  }
  char answer = 0;
  // Blocks until the child has tried to take the lock, so the parent's own attempt cannot come
  // first.
  ASSERT_EQ(read(ready[0], &answer, 1), 1);
  ASSERT_EQ(answer, 'y');
  std::string error;
  EXPECT_FALSE(DataFolderLock::Take(folder.Path(), error));
  kill(child, SIGKILL);
  // kill() may return before the child is gone; waiting for its end makes sure the lock has been
  // let go.
  waitpid(child, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_TRUE(DataFolderLock::Take(folder.Path(), error)) << error;
}

}  // namespace
}  // namespace platform::testing

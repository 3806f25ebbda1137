// The claim of one running game on a data folder: an advisory lock on a file in the folder,
// which the system lets go of when the process ends in any way, so a killed game never leaves
// the folder locked. Two copies writing one store would each play from their own stale balance
// and write over the other's, so the second copy must not open the store at all. Owned by main
// for the whole run.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

class DataFolderLock {
 public:
  // Creates the folder and its lock file when missing. Nothing, with a message that names the
  // folder, when another process holds the lock or the lock cannot be taken.
  static std::optional<DataFolderLock> Take(const std::filesystem::path& folder,
                                            std::string& error);

  ~DataFolderLock();
  DataFolderLock(DataFolderLock&& other) noexcept;
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  static constexpr const char* kFileName = "blackjack.lock";

 private:
  explicit DataFolderLock(int descriptor) : descriptor_(descriptor) {}

  int descriptor_ = -1;  // the open lock file; closing it lets go of the lock
};

}  // namespace platform

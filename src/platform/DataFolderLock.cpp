/*
 * Holds an flock on a file in the data folder for as long as the object lives. Take creates the
 * folder, opens the file and tries the lock without waiting. From then on the open descriptor
 * stands for the lock: a move hands it on, and the destructor closes it.
 */
#include "platform/DataFolderLock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace platform {

std::optional<DataFolderLock> DataFolderLock::Take(const std::filesystem::path& folder,
                                                   std::string& error) {
  std::error_code created;
  std::filesystem::create_directories(folder, created);
  if (created) {
    error = fmt::format("cannot create the data folder {}: {}", folder.string(), created.message());
    return std::nullopt;
  }
  const std::filesystem::path file = folder / kFileName;
  // O_NOFOLLOW makes the open fail when the name is a symbolic link. O_CLOEXEC keeps the
  // descriptor, and the lock with it, from passing to programs this process starts.
  const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (descriptor < 0) {
    error = fmt::format("cannot open the lock file {}: {}", file.string(), std::strerror(errno));
    return std::nullopt;
  }
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    // Saved before close can change it; EWOULDBLOCK means another holder, anything else a real
    // failure.
    const int reason = errno;
    ::close(descriptor);
    error = reason == EWOULDBLOCK
                ? fmt::format(
                      "the game is already running with the data folder {}; close it "
                      "first, or give this copy another folder with --data-dir",
                      folder.string())
                : fmt::format("cannot lock the data folder {}: {}", folder.string(),
                              std::strerror(reason));
    return std::nullopt;
  }
  return DataFolderLock(descriptor);
}

DataFolderLock::~DataFolderLock() {
  if (descriptor_ >= 0) {
    ::close(descriptor_);
  }
}

// The -1 left in `other` keeps its destructor from closing the descriptor that now belongs here.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  // Without this check a self-move would close the descriptor and then keep its dead number.
  if (this != &other) {
    if (descriptor_ >= 0) {
      ::close(descriptor_);
    }
    descriptor_ = std::exchange(other.descriptor_, -1);
  }
  return *this;
}

}  // namespace platform

/*
 * Reads, replaces, lists and deletes plain files of one folder with POSIX and standard library
 * calls. A caller's name passes NameProblem, by way of PathOf, before it becomes a path, and
 * ListFiles applies the same check to what it finds, so it lists no name that the other methods
 * would refuse. Writing goes through a temporary file: fill, sync, close, rename over the target,
 * then sync the folder itself. The helpers signal failure by their return value and leave the
 * reason in errno, so it must be used or saved before another call can change it.
 */
#include "platform/DataFolder.h"

#include "engine/Log.h"
#include "platform/HomeFolder.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

namespace platform {
namespace {

using engine::Log;

constexpr const char* kAppFolderName = "blackjack";
constexpr const char* kPreferencesFileName = "preferences.sqlite3";
constexpr std::size_t kReadChunkSize = 65536;

// Why a caller's file name is refused, or null for a name of a file directly in the folder.
const char* NameProblem(std::string_view name) {
  if (name.empty()) {
    return "is empty";
  }
  if (name.find('\0') != std::string_view::npos) {
    return "contains a NUL byte";
  }
  if (name.find('/') != std::string_view::npos) {
    return "contains '/'";
  }
  // Two dots are refused anywhere in the name, so "a..b" is turned away as well as "..".
  if (name.find("..") != std::string_view::npos) {
    return "contains \"..\"";
  }
  if (name.front() == '.') {
    return "starts with '.', which is kept for the folder's temporary files";
  }
  return nullptr;
}

// One write may take only part of the bytes, so the view shrinks by what was taken until nothing
// is left: if 4 of 10 bytes go out, the next call gets the last 6. An interrupted call (EINTR)
// counts as 0 bytes and is tried again; another error ends the loop with errno still set.
bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) {
      return false;
    }
    bytes.remove_prefix(written < 0 ? 0 : static_cast<std::size_t>(written));
  }
  return true;
}

// The rest of an open file, or nothing when a read fails (errno tells why).
std::optional<std::string> ReadAll(int descriptor) {
  std::string bytes;
  std::array<char, kReadChunkSize> chunk{};
  for (;;) {
    const ssize_t got = ::read(descriptor, chunk.data(), chunk.size());
    // Zero bytes means the end of the file. The loop relies on this and not on a size asked for
    // beforehand, so an empty file gives an empty string, not nothing.
    if (got == 0) {
      return bytes;
    }
    if (got < 0 && errno != EINTR) {
      return std::nullopt;
    }
    bytes.append(chunk.data(), got < 0 ? 0 : static_cast<std::size_t>(got));
  }
}

// Writes, syncs and closes a new file; errno tells the first failure.
bool WriteSyncAndClose(int descriptor, std::string_view bytes) {
  const bool written = WriteAll(descriptor, bytes) && ::fsync(descriptor) == 0;
  // Saved because close may overwrite errno. When the write succeeded and only the close fails,
  // the errno of close is the one that stays.
  const int writeError = errno;
  const bool closed = ::close(descriptor) == 0;
  if (!written) {
    errno = writeError;
  }
  return written && closed;
}

// Makes a rename in the folder survive a power cut, not only a crash of the process.
void SyncFolder(const std::filesystem::path& folder) {
  // A folder cannot be opened for writing, but fsync accepts a read-only descriptor.
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0 || ::fsync(descriptor) != 0) {
    Log().warn("DataFolder: cannot sync {}: {}", folder.string(), std::strerror(errno));
  }
  if (descriptor >= 0) {
    ::close(descriptor);
  }
}

}  // namespace

DataFolder::DataFolder() : DataFolder(DefaultLocation()) {}

DataFolder::DataFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path DataFolder::DefaultLocation() {
  if (auto dataHome = AbsolutePathFromEnvironment("XDG_DATA_HOME")) {
    return *dataHome / kAppFolderName;
  }
  return HomeFolder() / ".local" / "share" / kAppFolderName;
}

std::filesystem::path DataFolder::PreferencesPath() const { return folder_ / kPreferencesFileName; }

bool DataFolder::WriteFile(std::string_view name, std::string_view bytes) {
  const std::optional<std::filesystem::path> target = PathOf(name, "write");
  if (!target) {
    return false;
  }
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) {
    Log().error("DataFolder: cannot create {}: {}", folder_.string(), error.message());
    return false;
  }
  // Hidden, unique and in the same folder, so the rename below is atomic.
  std::string temporary = (folder_ / fmt::format(".{}.XXXXXX", name)).string();
  // mkostemp fills in the X's in place, so `temporary` holds the real name that the rename and the
  // unlink need. The new file is readable and writable by its owner only, and the target has that
  // mode after the rename.
  const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor < 0) {
    Log().error("DataFolder: cannot create a file in {}: {}", folder_.string(),
                std::strerror(errno));
    return false;
  }
  // The rename runs only after the bytes are synced and the file is closed, so a failure up to
  // here leaves an existing target untouched. The reason is logged before the unlink, which could
  // change errno.
  if (!WriteSyncAndClose(descriptor, bytes) || ::rename(temporary.c_str(), target->c_str()) != 0) {
    Log().error("DataFolder: cannot write {}: {}", target->string(), std::strerror(errno));
    ::unlink(temporary.c_str());
    return false;
  }
  SyncFolder(folder_);
  return true;
}

std::optional<std::string> DataFolder::ReadFile(std::string_view name) const {
  const std::optional<std::filesystem::path> path = PathOf(name, "read");
  std::error_code error;
  // A missing file, or a folder of that name, ends here without a log line.
  if (!path || !std::filesystem::is_regular_file(*path, error)) {
    return std::nullopt;
  }
  const int descriptor = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
  std::optional<std::string> bytes = descriptor >= 0 ? ReadAll(descriptor) : std::nullopt;
  // Taken before close can change it; it holds the reason of the failed open or the failed read
  // and means nothing when `bytes` is filled.
  const int readError = errno;
  if (descriptor >= 0) {
    ::close(descriptor);
  }
  if (!bytes) {
    Log().error("DataFolder: cannot read {}: {}", path->string(), std::strerror(readError));
  }
  return bytes;
}

bool DataFolder::Exists(std::string_view name) const {
  const std::optional<std::filesystem::path> path = PathOf(name, "look for");
  std::error_code error;
  return path && std::filesystem::is_regular_file(*path, error);
}

bool DataFolder::Delete(std::string_view name) {
  const std::optional<std::filesystem::path> path = PathOf(name, "delete");
  if (!path) {
    return false;
  }
  if (::unlink(path->c_str()) == 0) {
    return true;
  }
  // An absent file is an ordinary answer, so only other failures are logged.
  if (errno != ENOENT) {
    Log().error("DataFolder: cannot delete {}: {}", path->string(), std::strerror(errno));
  }
  return false;
}

std::vector<DataFolder::File> DataFolder::ListFiles() const {
  std::vector<File> files;
  std::error_code error;
  std::filesystem::directory_iterator entries(folder_, error);
  // When increment fails, the loop ends with `error` set; the files found until then are still
  // returned, after a log line.
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    std::string name = entries->path().filename().string();
    // Kept apart from `error` so that one entry whose type cannot be read is skipped and does not
    // end the listing.
    std::error_code typeError;
    if (NameProblem(name) == nullptr && entries->is_regular_file(typeError)) {
      files.push_back(File{std::move(name), entries->path()});
    }
  }
  if (error && error != std::errc::no_such_file_or_directory) {
    Log().error("DataFolder: cannot list {}: {}", folder_.string(), error.message());
  }
  // Directory entries come in no particular order; sorting makes the result the same for the same
  // files.
  std::sort(files.begin(), files.end(),
            [](const File& left, const File& right) { return left.name < right.name; });
  return files;
}

std::optional<std::filesystem::path> DataFolder::PathOf(std::string_view name,
                                                        std::string_view operation) const {
  // `operation` is only a word for the log line, such as "write" or "look for".
  if (const char* problem = NameProblem(name)) {
    Log().error("DataFolder: refusing to {} \"{}\": the name {}", operation, name, problem);
    return std::nullopt;
  }
  return folder_ / name;
}

}  // namespace platform

/*
 * Finds the player's base folders, trying an environment variable first and, for the home folder,
 * the user's password entry and then the temporary folder.
 */
#include "platform/HomeFolder.h"

#include "engine/Log.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace platform {
namespace {

constexpr std::size_t kPasswordBufferSize = 16384;

}  // namespace

std::optional<std::filesystem::path> AbsolutePathFromEnvironment(const char* variable) {
  const char* value = std::getenv(variable);
  // An empty value fails this test too, since an empty path is not absolute.
  if (value == nullptr || !std::filesystem::path(value).is_absolute()) {
    return std::nullopt;
  }
  return std::filesystem::path(value);
}

std::filesystem::path HomeFolder() {
  if (auto home = AbsolutePathFromEnvironment("HOME")) {
    return *home;
  }
  passwd entry{};
  passwd* found = nullptr;
  std::string buffer(kPasswordBufferSize, '\0');
  // getpwuid_r returns 0 with `found` null when the user has no entry, so both are checked. The
  // entry's strings lie in `buffer`; the returned path is a copy that outlives it.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      std::filesystem::path(found->pw_dir).is_absolute()) {
    return found->pw_dir;
  }
  std::error_code error;
  std::filesystem::path fallback = std::filesystem::temp_directory_path(error);
  engine::Log().error(
      "no home folder (HOME is not an absolute path and the user has no password entry); "
      "using {}",
      fallback.string());
  return fallback;
}

}  // namespace platform

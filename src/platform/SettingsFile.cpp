/*
 * Locates the game's settings file and parses it into a JSON object. Read goes through a chain of
 * checks: the file exists, is a regular file, can be read, parses, and holds an object. The first
 * check that fails logs its reason and ends with nothing, so a caller that gets a document can
 * rely on its being an object.
 */
#include "platform/SettingsFile.h"

#include "engine/Log.h"
#include "platform/HomeFolder.h"

#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>

namespace platform {
namespace {

using engine::Log;

constexpr const char* kAppFolderName = "blackjack";
constexpr const char* kFileName = "settings.json";

// The whole file, or nothing when it cannot be read (the library reports some read errors
// by throwing).
std::optional<std::string> ReadText(const std::filesystem::path& file) {
  try {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that did not open also gives an empty text; is_open tells it from a truly empty file,
    // which is returned as "" and then fails to parse in Read.
    if (!in.is_open() || in.bad()) {
      return std::nullopt;
    }
    return text;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

SettingsFile::SettingsFile() : SettingsFile(DefaultLocation()) {}

SettingsFile::SettingsFile(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path SettingsFile::DefaultLocation() {
  if (auto configHome = AbsolutePathFromEnvironment("XDG_CONFIG_HOME")) {
    return *configHome / kAppFolderName / kFileName;
  }
  return HomeFolder() / ".config" / kAppFolderName / kFileName;
}

std::optional<nlohmann::json> SettingsFile::Read() const {
  std::error_code error;
  if (!std::filesystem::exists(file_, error)) {
    Log().info("no settings file at {}; the built-in settings apply", file_.string());
    return std::nullopt;
  }
  // A folder or a pipe at this path counts as unreadable and is not opened, which for a pipe could
  // wait for a writer.
  std::optional<std::string> text =
      std::filesystem::is_regular_file(file_, error) ? ReadText(file_) : std::nullopt;
  if (!text) {
    Log().error("cannot read the settings file {}; the built-in settings apply", file_.string());
    return std::nullopt;
  }
  // The last argument turns exceptions off, so malformed text gives a discarded value to test for.
  nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
  if (document.is_discarded()) {
    Log().error("the settings file {} is not valid JSON; the built-in settings apply",
                file_.string());
    return std::nullopt;
  }
  // Valid JSON such as [1, 2] stops here and is logged as an "array".
  if (!document.is_object()) {
    Log().error("the settings file {} holds a JSON {}, not an object; the built-in settings apply",
                file_.string(), document.type_name());
    return std::nullopt;
  }
  return document;
}

}  // namespace platform

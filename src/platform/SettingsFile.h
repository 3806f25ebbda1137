// The operator's settings file of the game: one JSON object in the player's configuration
// folder ($XDG_CONFIG_HOME/blackjack/settings.json, else ~/.config/blackjack/settings.json).
// Owned by whoever loads the settings; it only reads, never writes or creates the file, and
// never throws: an unreadable or malformed file is logged and read as no document.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>

namespace platform {

class SettingsFile {
 public:
  // The file at DefaultLocation().
  SettingsFile();
  explicit SettingsFile(std::filesystem::path file);

  // Relative or empty values of XDG_CONFIG_HOME are ignored, as the XDG rules say.
  static std::filesystem::path DefaultLocation();

  const std::filesystem::path& Path() const { return file_; }
  // The file's top-level object; nothing when the file is absent (an info line), cannot be
  // read, is not JSON or holds something other than an object (each an error line).
  std::optional<nlohmann::json> Read() const;

 private:
  std::filesystem::path file_;
};

}  // namespace platform

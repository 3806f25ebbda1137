// The folder where the game keeps what must outlast a run (the preferences database, saved
// files), under the XDG data directory. Owned by whoever assembles the program and lent to the
// code that saves files. It never touches a path outside the folder and never throws: a bad
// name or a failed file operation is logged and answered with false or nothing.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class DataFolder {
 public:
  struct File {
    std::string name;
    std::filesystem::path path;
  };

  // The folder at DefaultLocation().
  DataFolder();
  explicit DataFolder(std::filesystem::path folder);

  // $XDG_DATA_HOME/blackjack, else $HOME/.local/share/blackjack; relative or empty values of
  // either variable are ignored (the home folder then comes from the password database).
  static std::filesystem::path DefaultLocation();

  const std::filesystem::path& Path() const { return folder_; }
  std::filesystem::path PreferencesPath() const;

  // Creates or replaces the file in one step: a reader sees the old bytes or all the new ones,
  // and they are on disk when this returns true. Creates the folder when missing.
  bool WriteFile(std::string_view name, std::string_view bytes);
  // Nothing when the file is absent (not logged) or cannot be read (logged).
  std::optional<std::string> ReadFile(std::string_view name) const;
  bool Exists(std::string_view name) const;
  // True when a file was removed; false when it was absent or could not be removed (logged).
  bool Delete(std::string_view name);
  // The regular files in the folder, by name; empty when the folder does not exist yet.
  std::vector<File> ListFiles() const;

 private:
  // The path of a caller's file, or nothing (logged) for a name that could leave the folder
  // or clash with the folder's own hidden temporary files.
  std::optional<std::filesystem::path> PathOf(std::string_view name,
                                              std::string_view operation) const;

  std::filesystem::path folder_;
};

}  // namespace platform

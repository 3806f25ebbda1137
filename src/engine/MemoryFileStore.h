// Files held in memory only: the data folder of tests and headless runs. Owned by its user
// (normally the app's services); it never touches the disk. Paths it reports are the names
// under a made-up folder, so code that shows a path has something to show.
#pragma once

#include "engine/FileStore.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class MemoryFileStore final : public FileStore {
 public:
  static constexpr std::string_view kFolder = "memory:/";  // prefix of every reported path

  bool WriteFile(std::string_view name, std::string_view bytes) override;
  std::optional<std::string> ReadFile(std::string_view name) const override;
  bool Exists(std::string_view name) const override;
  bool Delete(std::string_view name) override;
  std::vector<File> ListFiles() const override;

 private:
  std::map<std::string, std::string, std::less<>> files_;  // ordered, so listings are by name
};

}  // namespace engine

// The app's own data folder as the game sees it: whole files by name, written, read, tested,
// deleted and listed. Owned by the app's services (see AppServices) and lent to the code that
// keeps pictures between runs. No operation throws: a failure is logged by the implementation
// and answered with false or nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileStore {
 public:
  struct File {
    std::string name;
    std::string path;  // the full path, for messages and for whoever opens it by path
  };

  virtual ~FileStore() = default;

  // Creates or replaces the file.
  virtual bool WriteFile(std::string_view name, std::string_view bytes) = 0;
  // Nothing when the file is absent or cannot be read.
  virtual std::optional<std::string> ReadFile(std::string_view name) const = 0;
  virtual bool Exists(std::string_view name) const = 0;
  // True when a file was removed; false when there was none or it could not be removed.
  virtual bool Delete(std::string_view name) = 0;
  // Every file of the folder, in name order.
  virtual std::vector<File> ListFiles() const = 0;

 protected:
  FileStore() = default;
  FileStore(const FileStore&) = default;
  FileStore& operator=(const FileStore&) = default;
};

}  // namespace engine

// The game's files in the app's data folder on disk, behind the engine's file store. Owned by
// the app's services; every operation goes through DataFolder, so nothing outside the folder
// is ever touched and failures are logged, not thrown.
#pragma once

#include "engine/FileStore.h"
#include "platform/DataFolder.h"

#include <utility>

namespace platform {

class DataFolderFileStore final : public engine::FileStore {
 public:
  explicit DataFolderFileStore(DataFolder folder) : folder_(std::move(folder)) {}

  bool WriteFile(std::string_view name, std::string_view bytes) override;
  std::optional<std::string> ReadFile(std::string_view name) const override;
  bool Exists(std::string_view name) const override;
  bool Delete(std::string_view name) override;
  std::vector<File> ListFiles() const override;

 private:
  DataFolder folder_;
};

}  // namespace platform

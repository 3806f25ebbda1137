/*
 * Passes the engine's file operations on to the DataFolder it holds and returns the answers
 * unchanged, except that ListFiles moves each name over and turns each path into a string for the
 * engine's own record type.
 */
#include "platform/DataFolderFileStore.h"

namespace platform {

bool DataFolderFileStore::WriteFile(std::string_view name, std::string_view bytes) {
  return folder_.WriteFile(name, bytes);
}

std::optional<std::string> DataFolderFileStore::ReadFile(std::string_view name) const {
  return folder_.ReadFile(name);
}

bool DataFolderFileStore::Exists(std::string_view name) const { return folder_.Exists(name); }

bool DataFolderFileStore::Delete(std::string_view name) { return folder_.Delete(name); }

std::vector<engine::FileStore::File> DataFolderFileStore::ListFiles() const {
  std::vector<File> files;
  for (DataFolder::File& file : folder_.ListFiles()) {
    files.push_back(File{std::move(file.name), file.path.string()});
  }
  return files;
}

}  // namespace platform

/*
 * Keeps each file as a map entry from name to bytes. Lookups take the string_view directly, and
 * reads return copies.
 */
#include "engine/MemoryFileStore.h"

#include "engine/Log.h"

namespace engine {

bool MemoryFileStore::WriteFile(std::string_view name, std::string_view bytes) {
  if (name.empty()) {
    Log().error("MemoryFileStore: refusing to write a file without a name");
    return false;
  }
  // Writing an existing name replaces its whole content.
  files_.insert_or_assign(std::string(name), std::string(bytes));
  return true;
}

// An empty file gives an empty string; only a missing one gives nullopt.
std::optional<std::string> MemoryFileStore::ReadFile(std::string_view name) const {
  const auto found = files_.find(name);
  if (found == files_.end()) {
    return std::nullopt;
  }
  return found->second;
}

bool MemoryFileStore::Exists(std::string_view name) const { return files_.contains(name); }

bool MemoryFileStore::Delete(std::string_view name) {
  const auto found = files_.find(name);
  if (found == files_.end()) {
    return false;
  }
  files_.erase(found);
  return true;
}

std::vector<FileStore::File> MemoryFileStore::ListFiles() const {
  std::vector<File> files;
  files.reserve(files_.size());
  for (const auto& [name, bytes] : files_) {
    // A file "save" is listed with the path "memory:/save".
    files.push_back(File{name, std::string(kFolder) + name});
  }
  return files;
}

}  // namespace engine

/*
 * Opens the player's stores in a fixed order: lock, preferences, then the record log beside them.
 * On an early return after the lock was taken, its destructor releases the folder.
 */
#include "platform/GameStore.h"

#include <fmt/format.h>

#include <utility>

namespace platform {

std::optional<GameStore> GameStore::Open(const DataFolder& folder, std::string& error) {
  std::optional<DataFolderLock> lock = DataFolderLock::Take(folder.Path(), error);
  if (!lock) {
    return std::nullopt;
  }
  auto preferences = SqlitePreferenceStore::Open(folder.PreferencesPath());
  if (const std::optional<std::string>& problem = preferences->Problem()) {
    error = fmt::format("cannot save the game in {}: {}. Nothing was started or changed.",
                        folder.Path().string(), *problem);
    return std::nullopt;
  }
  auto records = SqliteRecordLog::OpenBeside(*preferences, folder.PreferencesPath());
  // Members are destroyed in reverse order, so the lock goes last, after both stores.
  return GameStore{std::move(*lock), std::move(preferences), std::move(records)};
}

}  // namespace platform

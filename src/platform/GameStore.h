// The player's stored data as one game opens it: the data folder's lock first, so that only
// one copy ever writes the folder, then the preference store (which checks and recovers the
// file) and the hand history on the same connection. Owned by main for the whole run; the
// stores are handed to the engine, the lock stays here.
#pragma once

#include "platform/DataFolder.h"
#include "platform/DataFolderLock.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/SqliteRecordLog.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

struct GameStore {
  // Nothing, with a message naming the folder and the reason, when another copy holds the
  // folder or nothing could be saved in it.
  static std::optional<GameStore> Open(const DataFolder& folder, std::string& error);

  DataFolderLock lock;
  std::unique_ptr<SqlitePreferenceStore> preferences;
  std::unique_ptr<SqliteRecordLog> records;
};

}  // namespace platform

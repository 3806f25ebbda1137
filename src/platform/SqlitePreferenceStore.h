// Preferences kept in an SQLite database file, so they outlast the process: reads come from a
// cache loaded at open, every write reaches the disk before the call returns. Owned by whoever
// assembles the program. It never throws and never stops the game: a damaged file is moved
// aside for a fresh one, and a failed write is logged, kept in memory and retried.
#pragma once

#include "engine/MemoryPreferenceStore.h"
#include "engine/PreferenceStore.h"
#include "platform/SqliteDatabase.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace platform {

class SqlitePreferenceStore final : public engine::PreferenceStore {
 public:
  // Opens or creates the database at `file`, creating its folders. When no database can be
  // used at all, the error is logged and the store keeps values for this run only.
  static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& file);

  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  int GetInt(std::string_view key) const override;
  void SetInt(std::string_view key, int value) override;
  std::string GetString(std::string_view key) const override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

 private:
  using Statement = SqliteDatabase::Statement;
  using Failure = SqliteDatabase::Failure;

  explicit SqlitePreferenceStore(std::filesystem::path file);

  void Connect();
  Failure TryConnect();
  Failure CheckFile();
  Failure CheckIntegrity() const;
  void UseWriteAheadLog();
  Failure LoadValues();
  void LoadRow(sqlite3_stmt* row);
  Failure PrepareWrites();
  void DropConnection();
  bool MoveDamagedFileAside(std::string_view reason);

  void Save(std::string_view key);
  void Flush();
  bool WriteUnsaved();
  bool WriteRow(const std::string& key);

  std::filesystem::path file_;
  engine::MemoryPreferenceStore cache_;  // every value, whether or not it reached the disk
  SqliteDatabase database_;              // closed: values live for this run only
  Statement upsert_;
  Statement delete_;
  Statement deleteAll_;
  std::set<std::string, std::less<>> unsaved_;  // keys whose current state is not on disk yet
  bool deleteAllUnsaved_ = false;  // a DeleteAll not on disk yet, to apply before unsaved_
};

}  // namespace platform

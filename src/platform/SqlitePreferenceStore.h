// Preferences kept in an SQLite database file, so they outlast the process: reads come from a
// cache loaded at open, every write reaches the disk before the call returns (or, while writes
// are held, with the others of the hold, in one transaction). Owned by whoever assembles the
// program. It never throws and never stops the game: a damaged file is moved aside for a fresh
// one (with every value still readable in it salvaged), a row that cannot be read as a 32-bit
// integer or a text, or a text that is no whole number where an integer is read, is moved to
// the table preferences_set_aside rather than written over, and a failed write is logged, kept
// in memory and retried.
#pragma once

#include "engine/MemoryPreferenceStore.h"
#include "engine/PreferenceStore.h"
#include "platform/SqliteDatabase.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3_stmt;

namespace platform {

class SqlitePreferenceStore final : public engine::PreferenceStore, private SqliteDatabase::Writer {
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
  void HoldWrites() override;
  void ReleaseWrites() override;

  // Why nothing will be saved: the file could not be opened for writing; nothing when it is
  // in use.
  const std::optional<std::string>& Problem() const { return problem_; }
  // Keys whose stored rows could not be read and were set aside (at open, or when an integer
  // was read of a text that is none), so they read absent.
  const std::vector<std::string>& SetAsideKeys() const { return setAsideKeys_; }
  // Where a damaged file was moved at open, for the record log to salvage its records from.
  const std::optional<std::filesystem::path>& DamagedFile() const { return damagedFile_; }
  // The connection, for a record log that keeps its records in the same transactions.
  const std::shared_ptr<SqliteDatabase>& Database() const { return database_; }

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
  std::optional<std::string> ReadRow(sqlite3_stmt* row);
  void SalvageValues(const std::filesystem::path& damaged);
  Failure SetRowsAside();
  Failure MoveRowsAside(const std::vector<long long>& rows) const;
  void SetKeyAside(std::string_view key) const;
  Failure PrepareWrites();
  void DropConnection();
  std::optional<std::filesystem::path> MoveDamagedFileAside(std::string_view reason);

  void Save(std::string_view key);
  void Flush();
  void LogFailedWrite(std::string_view reason) const;
  bool WriteUnsaved() override;
  void MarkSaved() override;
  bool WriteRow(const std::string& key);

  std::filesystem::path file_;
  // Every value, whether or not it reached the disk; a read can set a value aside.
  mutable engine::MemoryPreferenceStore cache_;
  std::shared_ptr<SqliteDatabase> database_;  // closed: values live for this run only
  Statement upsert_;
  Statement delete_;
  Statement deleteAll_;
  std::set<std::string, std::less<>> unsaved_;  // keys whose current state is not on disk yet
  bool deleteAllUnsaved_ = false;  // a DeleteAll not on disk yet, to apply before unsaved_
  std::optional<std::string> problem_;
  std::optional<std::filesystem::path> damagedFile_;
  std::vector<long long> setAsideRows_;  // row ids found unreadable while loading
  mutable std::vector<std::string> setAsideKeys_;
};

}  // namespace platform

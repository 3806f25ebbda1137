// Preferences kept in an SQLite database file, so they outlast the process: reads come from a
// cache loaded at open, every write reaches the disk before the call returns. Owned by whoever
// assembles the program. It never throws and never stops the game: a damaged file is moved
// aside for a fresh one, and a failed write is logged, kept in memory and retried.
#pragma once

#include "engine/MemoryPreferenceStore.h"
#include "engine/PreferenceStore.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

struct sqlite3;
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
  struct ConnectionCloser {
    void operator()(sqlite3* connection) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
  // Why the database could not be used, and whether the file itself is at fault.
  struct OpenFailure {
    bool fileDamaged;
    std::string reason;
  };

  explicit SqlitePreferenceStore(std::filesystem::path file);

  void Connect();
  std::optional<OpenFailure> TryConnect();
  std::optional<OpenFailure> CheckFile();
  void UseWriteAheadLog();
  std::optional<OpenFailure> LoadValues();
  void LoadRow(sqlite3_stmt* row);
  std::optional<OpenFailure> PrepareWrites();
  std::optional<OpenFailure> Prepare(const char* sql, Statement& statement);
  std::optional<OpenFailure> AskPragma(const char* sql, std::string& answer);
  std::optional<OpenFailure> Execute(const char* sql);
  OpenFailure FailureFromLastError(std::string_view action) const;
  void DropConnection();
  bool MoveDamagedFileAside(std::string_view reason);

  void Save(std::string_view key);
  void Flush();
  bool WriteUnsaved();
  bool WriteRow(const std::string& key);

  std::filesystem::path file_;
  engine::MemoryPreferenceStore cache_;  // every value, whether or not it reached the disk
  std::unique_ptr<sqlite3, ConnectionCloser> connection_;  // null: values live for this run only
  Statement upsert_;
  Statement delete_;
  Statement deleteAll_;
  Statement begin_;
  Statement commit_;
  Statement rollback_;
  std::set<std::string, std::less<>> unsaved_;  // keys whose current state is not on disk yet
  bool deleteAllUnsaved_ = false;  // a DeleteAll not on disk yet, to apply before unsaved_
};

}  // namespace platform

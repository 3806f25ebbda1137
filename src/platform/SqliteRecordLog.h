// The hand history on disk: one row per record in the table hand_history of an SQLite file (the
// preferences database), each on disk before Append returns. Owned by whoever assembles the
// program and opened after the preference store, which owns the recovery of a damaged file; this
// log never moves or replaces the file. It never throws: an unusable file or a failed write is
// logged and the records are kept in memory, for the run or until a later append writes them.
#pragma once

#include "engine/RecordLog.h"
#include "platform/SqliteDatabase.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SqliteRecordLog final : public engine::RecordLog {
 public:
  // Opens or creates the database at `file`, creating its folders, and the table in it. When
  // the file cannot be used, the error is logged and the log keeps records for this run only.
  static std::unique_ptr<SqliteRecordLog> Open(const std::filesystem::path& file);

  // Makes one last attempt to write what failed appends kept in memory.
  ~SqliteRecordLog() override;
  SqliteRecordLog(const SqliteRecordLog&) = delete;
  SqliteRecordLog& operator=(const SqliteRecordLog&) = delete;

  std::size_t Count() const override;
  void Clear() override;

 private:
  using Statement = SqliteDatabase::Statement;
  using Failure = SqliteDatabase::Failure;

  explicit SqliteRecordLog(std::filesystem::path file);

  void Connect();
  Failure TryConnect();
  Failure CountStoredRecords();
  Failure PrepareWrites();
  void UseWriteAheadLog();
  void DropConnection();

  void Keep(std::string_view record) override;
  bool Visit(const Visitor& visit) const override;
  bool VisitStored(const Visitor& visit) const;
  void SaveOrKeep();
  Failure Flush();
  bool WriteUnsaved();

  std::filesystem::path file_;
  SqliteDatabase database_;  // closed: records live for this run only
  Statement insert_;
  Statement deleteAll_;
  std::size_t storedCount_ = 0;       // rows on disk, all older than unsaved_
  std::vector<std::string> unsaved_;  // records not on disk yet, in append order
  bool clearUnsaved_ = false;         // a Clear not on disk yet, to apply before unsaved_
};

}  // namespace platform

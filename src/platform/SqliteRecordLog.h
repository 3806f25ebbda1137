// The hand history on disk: one row per record in the table hand_history of an SQLite file (the
// preferences database), each on disk before Append returns (or, while writes are held, with
// the rest of the hold). The round in play is kept in the table open_round; one found there
// when the log opens is appended as an entry of its own. Owned by whoever assembles the program
// and opened after the preference store, which owns the recovery of a damaged file, on the
// store's own connection so that a round's records and values are saved in one transaction;
// this log never moves or replaces the file. It never throws: an unusable file or a failed
// write is logged and the records are kept in memory, for the run or until a later append
// writes them.
#pragma once

#include "engine/RecordLog.h"
#include "platform/SqliteDatabase.h"
#include "platform/SqlitePreferenceStore.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SqliteRecordLog final : public engine::RecordLog, private SqliteDatabase::Writer {
 public:
  // Opens or creates the database at `file`, creating its folders, and the table in it. When
  // the file cannot be used, the error is logged and the log keeps records for this run only.
  static std::unique_ptr<SqliteRecordLog> Open(const std::filesystem::path& file);
  // The same on the connection of `preferences`, whose holds then cover this log too.
  static std::unique_ptr<SqliteRecordLog> OpenBeside(const SqlitePreferenceStore& preferences,
                                                     const std::filesystem::path& file);

  // Makes one last attempt to write what failed appends kept in memory.
  ~SqliteRecordLog() override;
  SqliteRecordLog(const SqliteRecordLog&) = delete;
  SqliteRecordLog& operator=(const SqliteRecordLog&) = delete;

  std::size_t Count() const override;
  void Clear() override;
  bool KeepsOpenRecord() const override { return true; }
  void DropOpenRecord() override;
  void HoldWrites() override;
  void ReleaseWrites() override;

 private:
  using Statement = SqliteDatabase::Statement;
  using Failure = SqliteDatabase::Failure;

  SqliteRecordLog(std::filesystem::path file, std::shared_ptr<SqliteDatabase> database);

  void Connect();
  Failure TryConnect();
  Failure RecordAbandonedRound();
  Failure CountStoredRecords();
  Failure PrepareWrites();
  void UseWriteAheadLog();
  void DropConnection();

  void Keep(std::string_view record) override;
  void KeepOpen(std::string_view record) override;
  bool Visit(const Visitor& visit) const override;
  bool VisitStored(const Visitor& visit) const;
  void SaveOrKeep();
  Failure Flush();
  bool WriteUnsaved() override;
  void MarkSaved() override;

  std::filesystem::path file_;
  std::shared_ptr<SqliteDatabase> database_;  // closed: records live for this run only
  Statement insert_;
  Statement deleteAll_;
  Statement setOpen_;
  Statement clearOpen_;
  std::size_t storedCount_ = 0;       // rows on disk, all older than unsaved_
  std::vector<std::string> unsaved_;  // records not on disk yet, in append order
  bool clearUnsaved_ = false;         // a Clear not on disk yet, to apply before unsaved_
  std::optional<std::string> open_;   // the round in play, if any
  bool openUnsaved_ = false;          // open_ differs from what is on disk
};

}  // namespace platform

#include "platform/SqliteRecordLog.h"

#include "engine/Log.h"

#include <sqlite3.h>

#include <optional>
#include <utility>

namespace platform {
namespace {

using engine::Log;

}  // namespace

std::unique_ptr<SqliteRecordLog> SqliteRecordLog::Open(const std::filesystem::path& file) {
  std::unique_ptr<SqliteRecordLog> log(new SqliteRecordLog(file));
  log->Connect();
  return log;
}

SqliteRecordLog::SqliteRecordLog(std::filesystem::path file) : file_(std::move(file)) {}

SqliteRecordLog::~SqliteRecordLog() {
  if (!database_.IsOpen() || (unsaved_.empty() && !clearUnsaved_)) {
    return;
  }
  if (const Failure failure = Flush()) {
    Log().error("Hand history: cannot write to {}: {}; {} record(s) of this run are lost",
                file_.string(), failure->message, unsaved_.size());
  }
}

std::size_t SqliteRecordLog::Count() const { return storedCount_ + unsaved_.size(); }

void SqliteRecordLog::Clear() {
  unsaved_.clear();
  storedCount_ = 0;
  if (database_.IsOpen()) {
    clearUnsaved_ = true;
    SaveOrKeep();
  }
}

void SqliteRecordLog::Connect() {
  if (const Failure failure = TryConnect()) {
    DropConnection();
    Log().error("Hand history: cannot use {}: {}; records will last for this run only",
                file_.string(), failure->message);
  }
}

SqliteRecordLog::Failure SqliteRecordLog::TryConnect() {
  Failure failure = database_.Open(file_);
  if (!failure) {
    failure = database_.Execute("PRAGMA synchronous=FULL");
  }
  if (!failure) {
    failure = database_.Execute(
        "CREATE TABLE IF NOT EXISTS hand_history("
        "id INTEGER PRIMARY KEY AUTOINCREMENT, record TEXT NOT NULL)");
  }
  if (!failure) {
    failure = CountStoredRecords();
  }
  if (!failure) {
    failure = PrepareWrites();
  }
  if (failure) {
    return failure;
  }
  UseWriteAheadLog();
  return std::nullopt;
}

// Counting walks every page of the table, so a damaged table shows now rather than in the
// middle of a game.
SqliteRecordLog::Failure SqliteRecordLog::CountStoredRecords() {
  Statement count;
  if (Failure failure = database_.StepToRow("SELECT count(*) FROM hand_history", count)) {
    return failure;
  }
  storedCount_ = static_cast<std::size_t>(sqlite3_column_int64(count.get(), 0));
  return std::nullopt;
}

SqliteRecordLog::Failure SqliteRecordLog::PrepareWrites() {
  return database_.PrepareWrites({
      {"INSERT INTO hand_history(record) VALUES(?1)", &insert_},
      {"DELETE FROM hand_history", &deleteAll_},
  });
}

// WAL lets this connection and the preference store's share the file, readers beside a writer,
// and with synchronous=FULL each append costs a single fsync of the log. The preference store
// normally switched the file already; a log opened on a new file switches it itself.
void SqliteRecordLog::UseWriteAheadLog() {
  if (const std::optional<std::string> problem = database_.SwitchToWriteAheadLog()) {
    Log().warn("Hand history: {} keeps a rollback journal ({}); appends stay durable but cost more",
               file_.string(), *problem);
  }
}

void SqliteRecordLog::DropConnection() {
  for (Statement* statement : {&insert_, &deleteAll_}) {
    statement->reset();
  }
  database_.Close();
  // Rows of a file that failed to open are not this run's records.
  storedCount_ = 0;
}

void SqliteRecordLog::Keep(std::string_view record) {
  unsaved_.emplace_back(record);
  if (database_.IsOpen()) {
    SaveOrKeep();
  }
}

bool SqliteRecordLog::Visit(const Visitor& visit) const {
  if (database_.IsOpen() && !clearUnsaved_ && !VisitStored(visit)) {
    return false;
  }
  for (const std::string& record : unsaved_) {
    visit(record);
  }
  return true;
}

bool SqliteRecordLog::VisitStored(const Visitor& visit) const {
  constexpr const char* kSelect = "SELECT record FROM hand_history ORDER BY id";
  // A statement of this call's own, so a visitor that reads the log again does not reset it.
  Statement rows;
  Failure failure = database_.Prepare(kSelect, rows);
  if (!failure) {
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
      visit(SqliteDatabase::ColumnText(rows.get(), 0));
    }
    if (code != SQLITE_DONE) {
      failure = database_.LastError(kSelect);
    }
  }
  if (failure) {
    Log().error("Hand history: cannot read {}: {}", file_.string(), failure->message);
    return false;
  }
  return true;
}

void SqliteRecordLog::SaveOrKeep() {
  if (const Failure failure = Flush()) {
    Log().error(
        "Hand history: cannot write to {}: {}; keeping {} record(s){} in memory and retrying "
        "with the next append",
        file_.string(), failure->message, unsaved_.size(), clearUnsaved_ ? " after a clear" : "");
  }
}

// One transaction for a pending Clear and every unsaved record, so the disk never holds a
// record without the ones appended before it.
SqliteRecordLog::Failure SqliteRecordLog::Flush() {
  if (Failure failure = database_.WriteAtomically([this] { return WriteUnsaved(); })) {
    return failure;
  }
  storedCount_ += unsaved_.size();
  unsaved_.clear();
  clearUnsaved_ = false;
  return std::nullopt;
}

bool SqliteRecordLog::WriteUnsaved() {
  if (clearUnsaved_ && !SqliteDatabase::Step(deleteAll_.get())) {
    return false;
  }
  for (const std::string& record : unsaved_) {
    if (!SqliteDatabase::BindText(insert_.get(), 1, record) ||
        !SqliteDatabase::Step(insert_.get())) {
      return false;
    }
  }
  return true;
}

}  // namespace platform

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
  auto database = std::make_shared<SqliteDatabase>();
  if (const SqliteDatabase::Failure failure = database->Open(file)) {
    Log().error("Hand history: cannot use {}: {}; records will last for this run only",
                file.string(), failure->message);
  }
  std::unique_ptr<SqliteRecordLog> log(new SqliteRecordLog(file, std::move(database)));
  log->Connect();
  return log;
}

std::unique_ptr<SqliteRecordLog> SqliteRecordLog::OpenBeside(
    const SqlitePreferenceStore& preferences, const std::filesystem::path& file) {
  std::unique_ptr<SqliteRecordLog> log(new SqliteRecordLog(file, preferences.Database()));
  log->Connect();
  return log;
}

SqliteRecordLog::SqliteRecordLog(std::filesystem::path file,
                                 std::shared_ptr<SqliteDatabase> database)
    : file_(std::move(file)), database_(std::move(database)) {}

SqliteRecordLog::~SqliteRecordLog() {
  if (database_->IsOpen() && (!unsaved_.empty() || clearUnsaved_ || openUnsaved_)) {
    if (const Failure failure = Flush()) {
      Log().error("Hand history: cannot write to {}: {}; {} record(s) of this run are lost",
                  file_.string(), failure->message, unsaved_.size());
    }
  }
  DropConnection();
}

std::size_t SqliteRecordLog::Count() const { return storedCount_ + unsaved_.size(); }

void SqliteRecordLog::Clear() {
  unsaved_.clear();
  storedCount_ = 0;
  openUnsaved_ = open_.has_value();
  open_.reset();
  if (database_->IsOpen()) {
    clearUnsaved_ = true;
    SaveOrKeep();
  }
}

void SqliteRecordLog::HoldWrites() { database_->HoldWrites(); }

void SqliteRecordLog::ReleaseWrites() {
  if (const Failure failure = database_->ReleaseWrites()) {
    Log().error("Hand history: cannot write to {}: {}; keeping {} record(s) in memory",
                file_.string(), failure->message, unsaved_.size());
  }
}

void SqliteRecordLog::Connect() {
  if (!database_->IsOpen()) {
    return;  // whoever opened the connection has said why it failed
  }
  if (const Failure failure = TryConnect()) {
    DropConnection();
    Log().error("Hand history: cannot use {}: {}; records will last for this run only",
                file_.string(), failure->message);
    return;
  }
  database_->AddWriter(*this);
}

SqliteRecordLog::Failure SqliteRecordLog::TryConnect() {
  Failure failure = database_->Execute("PRAGMA synchronous=FULL");
  if (!failure) {
    failure = database_->Execute(
        "CREATE TABLE IF NOT EXISTS hand_history("
        "id INTEGER PRIMARY KEY AUTOINCREMENT, record TEXT NOT NULL)");
  }
  if (!failure) {
    failure = CountStoredRecords();
  }
  if (!failure) {
    failure = PrepareWrites();
  }
  if (!failure) {
    failure = RecordAbandonedRound();
  }
  if (failure) {
    return failure;
  }
  UseWriteAheadLog();
  return std::nullopt;
}

// A round still open in the file was cut short when the game last ended: its stake is gone, as
// at a real table, and its entry says so, so that the history accounts for every coin.
SqliteRecordLog::Failure SqliteRecordLog::RecordAbandonedRound() {
  Statement open;
  if (Failure failure = database_->Prepare("SELECT record FROM open_round", open)) {
    return failure;
  }
  const int code = sqlite3_step(open.get());
  if (code == SQLITE_DONE) {
    return std::nullopt;
  }
  if (code != SQLITE_ROW) {
    return database_->LastError("read the open round");
  }
  const std::string record(SqliteDatabase::ColumnText(open.get(), 0));
  open.reset();
  if (Failure failure = database_->WriteAtomically([&] {
        return SqliteDatabase::BindText(insert_.get(), 1, record) &&
               SqliteDatabase::Step(insert_.get()) && SqliteDatabase::Step(clearOpen_.get());
      })) {
    return failure;
  }
  ++storedCount_;
  Log().warn("Hand history: the round in play when the game last ended is recorded as entry {}",
             storedCount_);
  return std::nullopt;
}

// Counting walks every page of the table, so a damaged table shows now rather than in the
// middle of a game.
SqliteRecordLog::Failure SqliteRecordLog::CountStoredRecords() {
  Statement count;
  if (Failure failure = database_->StepToRow("SELECT count(*) FROM hand_history", count)) {
    return failure;
  }
  storedCount_ = static_cast<std::size_t>(sqlite3_column_int64(count.get(), 0));
  return std::nullopt;
}

SqliteRecordLog::Failure SqliteRecordLog::PrepareWrites() {
  if (Failure failure = database_->PrepareWrites({
          {"INSERT INTO hand_history(record) VALUES(?1)", &insert_},
          {"DELETE FROM hand_history", &deleteAll_},
      })) {
    return failure;
  }
  // Made once the file's hand history is known to be ours, so a file that is not is left
  // exactly as it was found.
  if (Failure failure =
          database_->Execute("CREATE TABLE IF NOT EXISTS open_round("
                             "id INTEGER PRIMARY KEY CHECK (id = 1), record TEXT NOT NULL)")) {
    return failure;
  }
  if (Failure failure = database_->Prepare(
          "INSERT OR REPLACE INTO open_round(id, record) VALUES(1, ?1)", setOpen_)) {
    return failure;
  }
  return database_->Prepare("DELETE FROM open_round", clearOpen_);
}

// WAL lets this connection and the preference store's share the file, readers beside a writer,
// and with synchronous=FULL each append costs a single fsync of the log. The preference store
// normally switched the file already; a log opened on a new file switches it itself.
void SqliteRecordLog::UseWriteAheadLog() {
  if (const std::optional<std::string> problem = database_->SwitchToWriteAheadLog()) {
    Log().warn("Hand history: {} keeps a rollback journal ({}); appends stay durable but cost more",
               file_.string(), *problem);
  }
}

void SqliteRecordLog::DropConnection() {
  for (Statement* statement : {&insert_, &deleteAll_, &setOpen_, &clearOpen_}) {
    statement->reset();
  }
  database_->RemoveWriter(*this);
  // Another store may share the connection; this log lets go of it and keeps to memory.
  database_ = std::make_shared<SqliteDatabase>();
  // Rows of a file that failed to open are not this run's records.
  storedCount_ = 0;
}

void SqliteRecordLog::Keep(std::string_view record) {
  unsaved_.emplace_back(record);
  openUnsaved_ = openUnsaved_ || open_.has_value();
  open_.reset();
  if (database_->IsOpen()) {
    SaveOrKeep();
  }
}

void SqliteRecordLog::KeepOpen(std::string_view record) {
  open_ = std::string(record);
  openUnsaved_ = true;
  if (database_->IsOpen()) {
    SaveOrKeep();
  }
}

void SqliteRecordLog::DropOpenRecord() {
  if (!open_) {
    return;
  }
  open_.reset();
  openUnsaved_ = true;
  if (database_->IsOpen()) {
    SaveOrKeep();
  }
}

bool SqliteRecordLog::Visit(const Visitor& visit) const {
  if (database_->IsOpen() && !clearUnsaved_ && !VisitStored(visit)) {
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
  Failure failure = database_->Prepare(kSelect, rows);
  if (!failure) {
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
      visit(SqliteDatabase::ColumnText(rows.get(), 0));
    }
    if (code != SQLITE_DONE) {
      failure = database_->LastError(kSelect);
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
SqliteRecordLog::Failure SqliteRecordLog::Flush() { return database_->SaveWriters(); }

void SqliteRecordLog::MarkSaved() {
  storedCount_ += unsaved_.size();
  unsaved_.clear();
  clearUnsaved_ = false;
  openUnsaved_ = false;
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
  if (!openUnsaved_) {
    return true;
  }
  return open_ ? SqliteDatabase::BindText(setOpen_.get(), 1, *open_) &&
                     SqliteDatabase::Step(setOpen_.get())
               : SqliteDatabase::Step(clearOpen_.get());
}

}  // namespace platform

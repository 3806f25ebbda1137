#include "platform/SqliteRecordLog.h"

#include "engine/Log.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <array>
#include <system_error>
#include <utility>

namespace platform {
namespace {

using engine::Log;

// The preference store's connection to the same file, like a second copy of the game, holds the
// write lock for one commit at a time; the wait covers those few milliseconds with a wide margin
// and only keeps a stuck process from freezing this one (the write is then kept and retried).
constexpr int kBusyTimeoutMs = 1000;

std::string_view ColumnText(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return {text, static_cast<std::size_t>(sqlite3_column_bytes(row, column))};
}

bool BindText(sqlite3_stmt* statement, int parameter, std::string_view text) {
  // A null pointer would bind SQL NULL, which the record column refuses.
  const char* bytes = text.empty() ? "" : text.data();
  return sqlite3_bind_text64(statement, parameter, bytes, text.size(), SQLITE_STATIC,
                             SQLITE_UTF8) == SQLITE_OK;
}

// Runs a write statement once, leaving it ready for the next run; the error stays readable
// through sqlite3_errmsg.
bool Step(sqlite3_stmt* statement) {
  const int code = sqlite3_step(statement);
  sqlite3_reset(statement);
  return code == SQLITE_DONE;
}

}  // namespace

void SqliteRecordLog::ConnectionCloser::operator()(sqlite3* connection) const {
  sqlite3_close_v2(connection);
}

void SqliteRecordLog::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

std::unique_ptr<SqliteRecordLog> SqliteRecordLog::Open(const std::filesystem::path& file) {
  std::unique_ptr<SqliteRecordLog> log(new SqliteRecordLog(file));
  log->Connect();
  return log;
}

SqliteRecordLog::SqliteRecordLog(std::filesystem::path file) : file_(std::move(file)) {}

SqliteRecordLog::~SqliteRecordLog() {
  if (!connection_ || (unsaved_.empty() && !clearUnsaved_)) {
    return;
  }
  if (const Failure failure = Flush()) {
    Log().error("Hand history: cannot write to {}: {}; {} record(s) of this run are lost",
                file_.string(), *failure, unsaved_.size());
  }
}

std::size_t SqliteRecordLog::Count() const { return storedCount_ + unsaved_.size(); }

void SqliteRecordLog::Clear() {
  unsaved_.clear();
  storedCount_ = 0;
  if (connection_) {
    clearUnsaved_ = true;
    SaveOrKeep();
  }
}

void SqliteRecordLog::Connect() {
  std::error_code error;
  if (file_.has_parent_path()) {
    std::filesystem::create_directories(file_.parent_path(), error);
  }
  const Failure failure =
      error ? fmt::format("cannot create its folder: {}", error.message()) : TryConnect();
  if (failure) {
    DropConnection();
    Log().error("Hand history: cannot use {}: {}; records will last for this run only",
                file_.string(), *failure);
  }
}

SqliteRecordLog::Failure SqliteRecordLog::TryConnect() {
  sqlite3* opened = nullptr;
  const int code =
      sqlite3_open_v2(file_.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Kept even on failure: the handle carries the error message and must be closed.
  connection_.reset(opened);
  if (code != SQLITE_OK) {
    return LastError("open");
  }
  sqlite3_extended_result_codes(connection_.get(), 1);
  sqlite3_busy_timeout(connection_.get(), kBusyTimeoutMs);
  Failure failure = Execute("PRAGMA synchronous=FULL");
  if (!failure) {
    failure = Execute(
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
  if (Failure failure = StepToRow("SELECT count(*) FROM hand_history", count)) {
    return failure;
  }
  storedCount_ = static_cast<std::size_t>(sqlite3_column_int64(count.get(), 0));
  return std::nullopt;
}

SqliteRecordLog::Failure SqliteRecordLog::PrepareWrites() {
  const std::array<std::pair<const char*, Statement*>, 5> statements = {{
      {"INSERT INTO hand_history(record) VALUES(?1)", &insert_},
      {"DELETE FROM hand_history", &deleteAll_},
      {"BEGIN IMMEDIATE", &begin_},
      {"COMMIT", &commit_},
      {"ROLLBACK", &rollback_},
  }};
  for (const auto& [sql, statement] : statements) {
    if (Failure failure = Prepare(sql, *statement)) {
      return failure;
    }
  }
  return std::nullopt;
}

// WAL lets this connection and the preference store's share the file, readers beside a writer,
// and with synchronous=FULL each append costs a single fsync of the log. The preference store
// normally switched the file already; a log opened on a new file switches it itself.
void SqliteRecordLog::UseWriteAheadLog() {
  Statement answer;
  Failure failure = StepToRow("PRAGMA journal_mode=WAL", answer);
  if (!failure && ColumnText(answer.get(), 0) != "wal") {
    failure = fmt::format("journal mode {}", ColumnText(answer.get(), 0));
  }
  if (failure) {
    Log().warn("Hand history: {} keeps a rollback journal ({}); appends stay durable but cost more",
               file_.string(), *failure);
  }
}

SqliteRecordLog::Failure SqliteRecordLog::Prepare(const char* sql, Statement& statement) const {
  sqlite3_stmt* prepared = nullptr;
  const int code =
      sqlite3_prepare_v3(connection_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
  statement.reset(prepared);
  if (code != SQLITE_OK) {
    return LastError(sql);
  }
  return std::nullopt;
}

SqliteRecordLog::Failure SqliteRecordLog::StepToRow(const char* sql, Statement& row) {
  if (Failure failure = Prepare(sql, row)) {
    return failure;
  }
  if (sqlite3_step(row.get()) != SQLITE_ROW) {
    return LastError(sql);
  }
  return std::nullopt;
}

SqliteRecordLog::Failure SqliteRecordLog::Execute(const char* sql) {
  if (sqlite3_exec(connection_.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
    return LastError(sql);
  }
  return std::nullopt;
}

std::string SqliteRecordLog::LastError(std::string_view action) const {
  return fmt::format("{}: {}", action, sqlite3_errmsg(connection_.get()));
}

void SqliteRecordLog::DropConnection() {
  for (Statement* statement : {&insert_, &deleteAll_, &begin_, &commit_, &rollback_}) {
    statement->reset();
  }
  connection_.reset();
  // Rows of a file that failed to open are not this run's records.
  storedCount_ = 0;
}

void SqliteRecordLog::Keep(std::string_view record) {
  unsaved_.emplace_back(record);
  if (connection_) {
    SaveOrKeep();
  }
}

bool SqliteRecordLog::Visit(const Visitor& visit) const {
  if (connection_ && !clearUnsaved_ && !VisitStored(visit)) {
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
  Failure failure = Prepare(kSelect, rows);
  if (!failure) {
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
      visit(ColumnText(rows.get(), 0));
    }
    if (code != SQLITE_DONE) {
      failure = LastError(kSelect);
    }
  }
  if (failure) {
    Log().error("Hand history: cannot read {}: {}", file_.string(), *failure);
    return false;
  }
  return true;
}

void SqliteRecordLog::SaveOrKeep() {
  if (const Failure failure = Flush()) {
    Log().error(
        "Hand history: cannot write to {}: {}; keeping {} record(s){} in memory and retrying "
        "with the next append",
        file_.string(), *failure, unsaved_.size(), clearUnsaved_ ? " after a clear" : "");
  }
}

SqliteRecordLog::Failure SqliteRecordLog::Flush() {
  if (WriteUnsaved()) {
    storedCount_ += unsaved_.size();
    unsaved_.clear();
    clearUnsaved_ = false;
    return std::nullopt;
  }
  Failure failure = sqlite3_errmsg(connection_.get());
  // Some failures (a full disk, an I/O error) already roll the transaction back.
  if (sqlite3_get_autocommit(connection_.get()) == 0) {
    Step(rollback_.get());
  }
  return failure;
}

// One transaction for a pending Clear and every unsaved record, so the disk never holds a
// record without the ones appended before it.
bool SqliteRecordLog::WriteUnsaved() {
  if (!Step(begin_.get())) {
    return false;
  }
  if (clearUnsaved_ && !Step(deleteAll_.get())) {
    return false;
  }
  for (const std::string& record : unsaved_) {
    if (!BindText(insert_.get(), 1, record) || !Step(insert_.get())) {
      return false;
    }
  }
  return Step(commit_.get());
}

}  // namespace platform

/*
 * Wraps one SQLite connection and saves the changes of several writers in one transaction. Open
 * sets up the connection; PrepareWrites compiles the caller's statements together with BEGIN,
 * COMMIT and ROLLBACK, which WriteAtomically then steps, so it must come before any write.
 * SaveWriters does nothing while a hold is outstanding; otherwise it lets the registered writers
 * write and tells them they are saved only after the commit. Failures come back as SQLite's code
 * and message, and an empty Failure stands for success.
 */
#include "platform/SqliteDatabase.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <system_error>

namespace platform {
namespace {

// The stores' connections to one file, like a second copy of the game, hold the write lock for
// one commit at a time; the wait covers those few milliseconds with a wide margin and only keeps
// a stuck process from freezing this one (the write is then kept and retried).
constexpr int kBusyTimeoutMs = 1000;

}  // namespace

void SqliteDatabase::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

void SqliteDatabase::ConnectionCloser::operator()(sqlite3* connection) const {
  // The v2 call accepts a connection that still has live statements and frees it once the last of
  // them is finalized.
  sqlite3_close_v2(connection);
}

SqliteDatabase::Failure SqliteDatabase::Open(const std::filesystem::path& file) {
  Close();
  std::error_code error;
  // A bare file name has no parent folder to create, so `error` stays clear.
  if (file.has_parent_path()) {
    std::filesystem::create_directories(file.parent_path(), error);
  }
  if (error) {
    return Error{SQLITE_CANTOPEN, fmt::format("cannot create its folder: {}", error.message())};
  }
  sqlite3* opened = nullptr;
  const int code =
      sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Kept even on failure: the handle carries the error message and must be closed.
  connection_.reset(opened);
  if (code != SQLITE_OK) {
    // Copies the message out of the connection before Close lets go of it.
    Error failure = LastError("open");
    Close();
    return failure;
  }
  sqlite3_extended_result_codes(connection_.get(), 1);
  sqlite3_busy_timeout(connection_.get(), kBusyTimeoutMs);
  return std::nullopt;
}

void SqliteDatabase::Close() {
  // Statements go first; a live one would keep the old connection open behind the scenes.
  for (Statement* statement : {&begin_, &commit_, &rollback_}) {
    statement->reset();
  }
  connection_.reset();
}

void SqliteDatabase::SetCheckpointOnClose(bool checkpoint) {
  // The option is worded as a negative, "no checkpoint on close", so true is passed as 0.
  sqlite3_db_config(connection_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, checkpoint ? 0 : 1,
                    nullptr);
}

SqliteDatabase::Failure SqliteDatabase::Execute(const char* sql) {
  if (sqlite3_exec(connection_.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
    return LastError(sql);
  }
  return std::nullopt;
}

SqliteDatabase::Failure SqliteDatabase::Prepare(const char* sql, Statement& statement) const {
  sqlite3_stmt* prepared = nullptr;
  const int code =
      sqlite3_prepare_v3(connection_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
  // Stored before the check: on failure `prepared` is null, so the caller's statement ends up
  // empty rather than keeping its former content.
  statement.reset(prepared);
  if (code != SQLITE_OK) {
    return LastError(sql);
  }
  return std::nullopt;
}

// Leaves `row` standing on its first row, so its columns can be read while the statement lives. A
// statement that yields no row counts as a failure.
SqliteDatabase::Failure SqliteDatabase::StepToRow(const char* sql, Statement& row) const {
  if (Failure failure = Prepare(sql, row)) {
    return failure;
  }
  if (sqlite3_step(row.get()) != SQLITE_ROW) {
    return LastError(sql);
  }
  return std::nullopt;
}

SqliteDatabase::Error SqliteDatabase::LastError(std::string_view action) const {
  return Error{sqlite3_extended_errcode(connection_.get()),
               fmt::format("{}: {}", action, sqlite3_errmsg(connection_.get()))};
}

SqliteDatabase::Failure SqliteDatabase::PrepareWrites(StatementList statements) {
  if (Failure failure = PrepareEach(statements)) {
    return failure;
  }
  // BEGIN IMMEDIATE takes the write lock at once, so waiting for another connection happens before
  // the first write and not midway through the transaction.
  return PrepareEach(
      {{"BEGIN IMMEDIATE", &begin_}, {"COMMIT", &commit_}, {"ROLLBACK", &rollback_}});
}

SqliteDatabase::Failure SqliteDatabase::PrepareEach(StatementList statements) const {
  for (const auto& [sql, statement] : statements) {
    if (Failure failure = Prepare(sql, *statement)) {
      return failure;
    }
  }
  return std::nullopt;
}

SqliteDatabase::Failure SqliteDatabase::WriteAtomically(const std::function<bool()>& writes) {
  // Each step runs only if the one before it succeeded; a false from `writes` skips the commit and
  // leads to the rollback below.
  if (Step(begin_.get()) && writes() && Step(commit_.get())) {
    return std::nullopt;
  }
  // Read before the rollback, whose own step would replace the connection's error.
  Error failure{sqlite3_extended_errcode(connection_.get()), sqlite3_errmsg(connection_.get())};
  // Some failures (a full disk, an I/O error) already roll the transaction back.
  if (sqlite3_get_autocommit(connection_.get()) == 0) {
    Step(rollback_.get());
  }
  return failure;
}

// The list holds plain pointers and owns nothing, so a writer must be removed before it is
// destroyed.
void SqliteDatabase::AddWriter(Writer& writer) { writers_.push_back(&writer); }

void SqliteDatabase::RemoveWriter(Writer& writer) { std::erase(writers_, &writer); }

SqliteDatabase::Failure SqliteDatabase::ReleaseWrites() {
  // Holds nest: with two of them, the first release leaves 1 and SaveWriters writes nothing; the
  // second leaves 0 and saves.
  if (holds_ > 0) {
    --holds_;
  }
  return SaveWriters();
}

SqliteDatabase::Failure SqliteDatabase::SaveWriters() {
  // An empty answer from here means that nothing was tried, not that the changes are on disk.
  if (holds_ > 0 || !IsOpen()) {
    return std::nullopt;
  }
  // all_of stops at the first writer that fails, and the rollback then undoes what the earlier
  // ones wrote.
  Failure failure = WriteAtomically([this] {
    return std::all_of(writers_.begin(), writers_.end(),
                       [](Writer* writer) { return writer->WriteUnsaved(); });
  });
  if (!failure) {
    for (Writer* writer : writers_) {
      writer->MarkSaved();
    }
  }
  return failure;
}

std::optional<std::string> SqliteDatabase::SwitchToWriteAheadLog() {
  Statement answer;
  if (Failure failure = StepToRow("PRAGMA journal_mode=WAL", answer)) {
    return std::move(failure->message);
  }
  const std::string_view mode = ColumnText(answer.get(), 0);
  // SQLite answers with the mode now in force, not with an error, when it cannot switch; an
  // in-memory database, for example, answers "memory".
  if (mode != "wal") {
    return fmt::format("journal mode {}", mode);
  }
  return std::nullopt;
}

std::string_view SqliteDatabase::ColumnText(sqlite3_stmt* row, int column) {
  // The text is fetched first because that call may convert the value, and the byte count must
  // match the result. SQL NULL gives an empty view. The view is valid only until the statement is
  // stepped, reset or finalized.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return {text, static_cast<std::size_t>(sqlite3_column_bytes(row, column))};
}

bool SqliteDatabase::BindText(sqlite3_stmt* statement, int parameter, std::string_view text) {
  // An empty view may hold a null pointer, which would bind SQL NULL rather than empty text.
  const char* bytes = text.empty() ? "" : text.data();
  // SQLITE_STATIC means SQLite makes no copy, so the caller's text must stay alive and unchanged
  // until the statement has run.
  return sqlite3_bind_text64(statement, parameter, bytes, text.size(), SQLITE_STATIC,
                             SQLITE_UTF8) == SQLITE_OK;
}

bool SqliteDatabase::Step(sqlite3_stmt* statement) {
  // The code is kept while the reset readies the statement for its next run. A returned row counts
  // as false, so this suits only statements that yield none.
  const int code = sqlite3_step(statement);
  sqlite3_reset(statement);
  return code == SQLITE_DONE;
}

}  // namespace platform

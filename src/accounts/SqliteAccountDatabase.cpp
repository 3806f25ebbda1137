/*
 * Runs the store's statements on one SQLite connection, compiling each statement text once and
 * reusing it. Run binds the values, steps through the result and copies every row out before it
 * gives up the lock. Transaction holds that same lock around the caller's work, whose own calls to
 * Run take it again on the same thread, so the lock has to allow that.
 */
#include "accounts/SqliteAccountDatabase.h"

#include <sqlite3.h>

#include <cctype>

namespace accounts {
namespace {

// "$1" is written "?1" in SQLite: the same numbered parameter.
std::string SqliteParameters(std::string_view sql) {
  // Every dollar sign is replaced, even inside a quoted literal, so statements must use it for
  // parameters only.
  std::string text(sql);
  for (char& c : text) {
    if (c == '$') {
      c = '?';
    }
  }
  return text;
}

// SQLITE_STATIC means SQLite keeps a pointer instead of a copy, so the values must stay alive and
// unchanged until the statement has been stepped to its end.
void Bind(sqlite3_stmt* statement, int index, const SqlValue& value) {
  if (const auto* number = std::get_if<std::int64_t>(&value)) {
    sqlite3_bind_int64(statement, index, *number);
  } else if (const auto* text = std::get_if<std::string>(&value)) {
    sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
  } else {
    const auto& bytes = std::get<Blob>(value).bytes;
    sqlite3_bind_blob64(statement, index, bytes.data(), bytes.size(), SQLITE_STATIC);
  }
}

// Copies the value out, because SQLite's own pointer is no longer valid after the next step or
// reset.
std::optional<std::string> Column(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
      return std::nullopt;
    case SQLITE_BLOB: {
      const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
      return std::string(data, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    }
    default:
      return std::string(platform::SqliteDatabase::ColumnText(statement, column));
  }
}

}  // namespace

SqliteAccountDatabase::SqliteAccountDatabase(const std::filesystem::path& file) {
  if (auto failure = database_.Open(file)) {
    throw Failure("cannot open the accounts file " + file.string() + ": " + failure->message);
  }
  if (auto problem = database_.SwitchToWriteAheadLog()) {
    throw Failure("the accounts file keeps no write-ahead log: " + *problem);
  }
  // SQLite leaves foreign keys unchecked unless each connection turns them on.
  Execute("PRAGMA foreign_keys = ON");
}

SqlDialect SqliteAccountDatabase::Dialect() const {
  return {"INTEGER PRIMARY KEY AUTOINCREMENT", "INTEGER", "BLOB"};
}

// The cache is keyed by the text as the caller wrote it, before the parameters are rewritten. A
// statement that fails to compile is not cached.
sqlite3_stmt* SqliteAccountDatabase::Prepared(std::string_view sql) {
  auto found = statements_.find(sql);
  if (found == statements_.end()) {
    platform::SqliteDatabase::Statement statement;
    if (auto failure = database_.Prepare(SqliteParameters(sql).c_str(), statement)) {
      throw Failure(failure->message);
    }
    found = statements_.emplace(std::string(sql), std::move(statement)).first;
  }
  return found->second.get();
}

std::vector<SqlRow> SqliteAccountDatabase::Run(std::string_view sql,
                                               const std::vector<SqlValue>& values) {
  const std::lock_guard hold(lock_);
  auto* statement = Prepared(sql);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  for (std::size_t i = 0; i < values.size(); ++i) {
    // SQLite numbers parameters from 1, so values[0] belongs to $1.
    Bind(statement, static_cast<int>(i + 1), values[i]);
  }
  std::vector<SqlRow> rows;
  int code = SQLITE_OK;
  while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
    SqlRow row;
    const int columns = sqlite3_column_count(statement);
    for (int column = 0; column < columns; ++column) {
      row.push_back(Column(statement, column));
    }
    rows.push_back(std::move(row));
  }
  if (code != SQLITE_DONE) {
    // The error is read before the reset, which could change what the connection reports.
    const auto error = database_.LastError(sql);
    sqlite3_reset(statement);
    throw Failure(error.message);
  }
  // Ends the statement now, so that it does not keep a read open while it waits in the cache.
  sqlite3_reset(statement);
  return rows;
}

void SqliteAccountDatabase::Execute(const char* sql) {
  if (auto failure = database_.Execute(sql)) {
    throw Failure(failure->message);
  }
}

void SqliteAccountDatabase::Transaction(const std::function<void()>& work) {
  const std::lock_guard hold(lock_);
  // IMMEDIATE takes the write lock at the start, not at the first write. SQLite refuses a BEGIN
  // inside a transaction, so `work` must not call Transaction again.
  Execute("BEGIN IMMEDIATE");
  try {
    work();
  } catch (...) {
    // Calls the database directly, not the throwing Execute, so a failed rollback cannot replace
    // the exception being passed on.
    database_.Execute("ROLLBACK");
    throw;
  }
  Execute("COMMIT");
}

}  // namespace accounts

// One connection to an SQLite file, set up the way the game's stores need it: extended result
// codes, a busy timeout for the other connections sharing the file, and the statements of an
// all-or-nothing write. Owned by the store that opened it, which keeps its own statements on it.
// It never throws and never logs: every failure comes back as a value for the store to report.
#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqliteDatabase {
 public:
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
  struct Error {
    int code;             // SQLite's extended result code for the fault
    std::string message;  // the failed action, then SQLite's reason
  };
  // Nothing when the call succeeded.
  using Failure = std::optional<Error>;
  // Each statement's SQL and where to keep it.
  using StatementList = std::initializer_list<std::pair<const char*, Statement*>>;
  // A store on this connection whose changes wait in memory until they are saved; every
  // writer's changes are saved together, in one transaction.
  class Writer {
   public:
    // Steps the writes of every unsaved change; false at the first failed step.
    virtual bool WriteUnsaved() = 0;
    // The transaction holding them was committed.
    virtual void MarkSaved() = 0;

   protected:
    Writer() = default;
    ~Writer() = default;
    Writer(const Writer&) = default;
    Writer& operator=(const Writer&) = default;
  };

  SqliteDatabase() = default;
  ~SqliteDatabase() = default;
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // Opens or creates the database at `file`, creating its folders; on failure nothing stays open.
  Failure Open(const std::filesystem::path& file);
  // Finalizes this connection's statements and closes it; a store finalizes its own first.
  void Close();
  bool IsOpen() const { return connection_ != nullptr; }
  // Off, closing neither folds the write-ahead log into the file nor deletes it.
  void SetCheckpointOnClose(bool checkpoint);

  Failure Execute(const char* sql);
  // Prepared for repeated use over the life of the connection.
  Failure Prepare(const char* sql, Statement& statement) const;
  // Prepares `sql` into `row` and steps it to its first row.
  Failure StepToRow(const char* sql, Statement& row) const;
  // The connection's latest error, with `action` leading the message.
  Error LastError(std::string_view action) const;

  // Prepares `statements`, then those WriteAtomically needs, stopping at the first failure.
  Failure PrepareWrites(StatementList statements);
  // Runs `writes` (false at the first failed step) in one transaction, so the file holds all of
  // them or none; a failed transaction is rolled back and SQLite's reason returned.
  Failure WriteAtomically(const std::function<bool()>& writes);
  void AddWriter(Writer& writer);
  void RemoveWriter(Writer& writer);
  // Between a hold and its release, SaveWriters only leaves the changes waiting; the last
  // release saves them all at once. Holds nest.
  void HoldWrites() { ++holds_; }
  Failure ReleaseWrites();
  // Saves every writer's unsaved changes in one transaction, unless writes are held.
  Failure SaveWriters();
  // Nothing once the file uses a write-ahead log; else why it keeps its rollback journal.
  std::optional<std::string> SwitchToWriteAheadLog();

  static std::string_view ColumnText(sqlite3_stmt* row, int column);
  static bool BindText(sqlite3_stmt* statement, int parameter, std::string_view text);
  // Runs a write statement once, leaving it ready for the next run; the error stays readable
  // through LastError.
  static bool Step(sqlite3_stmt* statement);

 private:
  struct ConnectionCloser {
    void operator()(sqlite3* connection) const;
  };

  Failure PrepareEach(StatementList statements) const;

  std::unique_ptr<sqlite3, ConnectionCloser> connection_;  // null while closed
  Statement begin_;
  Statement commit_;
  Statement rollback_;
  std::vector<Writer*> writers_;  // not owned; each removes itself before it goes
  int holds_ = 0;
};

}  // namespace platform

#include "platform/SqlitePreferenceStore.h"

#include "engine/Log.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <array>
#include <chrono>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

namespace platform {
namespace {

using engine::Log;

// The write lock is held for one commit at a time, so a second copy of the game waits at most
// a few milliseconds for it; the limit only keeps a stuck process from freezing this one.
constexpr int kBusyTimeoutMs = 1000;

// The files SQLite keeps for one database in WAL mode; they are moved aside together.
constexpr std::array<std::string_view, 3> kCompanionSuffixes = {"", "-wal", "-shm"};

// Faults of the file's content rather than of access to it (locks, permissions, I/O). A plain
// SQLITE_ERROR can only come from a schema that is not ours, since every statement here is fixed.
bool IsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR;
}

std::string UtcTimestamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &utc);
  return text.data();
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  result += suffix;
  return result;
}

// `<file>.damaged-<UTC time>`, numbered when an earlier damaged file already has that name.
std::filesystem::path UnusedDamagedName(const std::filesystem::path& file) {
  const std::filesystem::path base = WithSuffix(file, fmt::format(".damaged-{}", UtcTimestamp()));
  std::filesystem::path candidate = base;
  std::error_code error;
  for (int number = 1; std::filesystem::exists(candidate, error); ++number) {
    candidate = WithSuffix(base, fmt::format("-{}", number));
  }
  return candidate;
}

std::string_view ColumnText(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return {text, static_cast<std::size_t>(sqlite3_column_bytes(row, column))};
}

bool BindText(sqlite3_stmt* statement, int parameter, std::string_view text) {
  // A null pointer would bind SQL NULL, and an empty string is a value of its own.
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

void SqlitePreferenceStore::ConnectionCloser::operator()(sqlite3* connection) const {
  sqlite3_close_v2(connection);
}

void SqlitePreferenceStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(
    const std::filesystem::path& file) {
  std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(file));
  store->Connect();
  return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path file) : file_(std::move(file)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() = default;

int SqlitePreferenceStore::GetInt(std::string_view key) const { return cache_.GetInt(key); }

void SqlitePreferenceStore::SetInt(std::string_view key, int value) {
  cache_.SetInt(key, value);
  Save(key);
}

std::string SqlitePreferenceStore::GetString(std::string_view key) const {
  return cache_.GetString(key);
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
  cache_.SetString(key, value);
  Save(key);
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const { return cache_.HasKey(key); }

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
  cache_.DeleteKey(key);
  Save(key);
}

void SqlitePreferenceStore::DeleteAll() {
  cache_.DeleteAll();
  if (!connection_) {
    return;
  }
  unsaved_.clear();
  deleteAllUnsaved_ = true;
  Flush();
}

void SqlitePreferenceStore::Connect() {
  std::error_code error;
  if (file_.has_parent_path()) {
    std::filesystem::create_directories(file_.parent_path(), error);
  }
  std::optional<OpenFailure> failure;
  if (error) {
    failure = OpenFailure{false, fmt::format("cannot create its folder: {}", error.message())};
  } else {
    failure = TryConnect();
    if (failure && failure->fileDamaged && MoveDamagedFileAside(failure->reason)) {
      failure = TryConnect();
    }
  }
  if (failure) {
    Log().error("Preferences: cannot use {}: {}; settings will last for this run only",
                file_.string(), failure->reason);
  }
}

std::optional<SqlitePreferenceStore::OpenFailure> SqlitePreferenceStore::TryConnect() {
  sqlite3* opened = nullptr;
  const int code =
      sqlite3_open_v2(file_.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Kept even on failure: the handle carries the error message and must be closed.
  connection_.reset(opened);
  if (code != SQLITE_OK) {
    std::optional<OpenFailure> failure = FailureFromLastError("open");
    DropConnection();
    return failure;
  }
  sqlite3_extended_result_codes(connection_.get(), 1);
  sqlite3_busy_timeout(connection_.get(), kBusyTimeoutMs);
  // Until the file has passed its checks, closing it must neither fold its log into it nor
  // delete the log: a damaged file is moved aside as it was found.
  sqlite3_db_config(connection_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  std::optional<OpenFailure> failure = CheckFile();
  if (!failure) {
    failure = LoadValues();
  }
  if (!failure) {
    failure = PrepareWrites();
  }
  if (failure) {
    DropConnection();
    return failure;
  }
  UseWriteAheadLog();
  sqlite3_db_config(connection_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return std::nullopt;
}

// Reads the whole file once, so damage shows now rather than in the middle of a game.
std::optional<SqlitePreferenceStore::OpenFailure> SqlitePreferenceStore::CheckFile() {
  // quick_check finds torn pages and broken trees in linear time; the full integrity_check
  // also cross-checks every index, which a growing hand history would make slow at each start.
  std::string verdict;
  if (auto failure = AskPragma("PRAGMA quick_check", verdict)) {
    return failure;
  }
  if (verdict != "ok") {
    return OpenFailure{true, fmt::format("integrity check failed: {}", verdict)};
  }
  if (auto failure = Execute("PRAGMA synchronous=FULL")) {
    return failure;
  }
  return Execute("CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY, value)");
}

// WAL with synchronous=FULL: a commit appends its pages to the log and syncs that one file, so
// a write costs a single fsync, where a rollback journal at FULL syncs the journal, then the
// database, then deletes the journal. Both keep every finished commit through a killed process
// or a power cut; WAL also lets readers (a later hand history view) run beside the writer.
// Switched on only once the file is known to be ours, since the switch rewrites its header.
void SqlitePreferenceStore::UseWriteAheadLog() {
  std::string journalMode;
  const std::optional<OpenFailure> failure = AskPragma("PRAGMA journal_mode=WAL", journalMode);
  if (failure || journalMode != "wal") {
    Log().warn("Preferences: {} keeps a rollback journal ({}); writes stay durable but cost more",
               file_.string(),
               failure ? failure->reason : fmt::format("journal mode {}", journalMode));
  }
}

std::optional<SqlitePreferenceStore::OpenFailure> SqlitePreferenceStore::LoadValues() {
  Statement select;
  if (auto failure = Prepare("SELECT key, value FROM preferences", select)) {
    return failure;
  }
  int code = SQLITE_ROW;
  while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
    LoadRow(select.get());
  }
  if (code != SQLITE_DONE) {
    return FailureFromLastError("read the preferences");
  }
  return std::nullopt;
}

void SqlitePreferenceStore::LoadRow(sqlite3_stmt* row) {
  // The column types are read first: reading a column as text converts it.
  const int keyType = sqlite3_column_type(row, 0);
  const int valueType = sqlite3_column_type(row, 1);
  const std::string_view key = ColumnText(row, 0);
  if (keyType == SQLITE_TEXT && valueType == SQLITE_TEXT) {
    cache_.SetString(key, ColumnText(row, 1));
    return;
  }
  if (keyType == SQLITE_TEXT && valueType == SQLITE_INTEGER) {
    const sqlite3_int64 number = sqlite3_column_int64(row, 1);
    if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
      cache_.SetInt(key, static_cast<int>(number));
      return;
    }
  }
  Log().warn(
      "Preferences: skipping \"{}\" in {}: its row is not a text key with a 32-bit "
      "integer or text value",
      key, file_.string());
}

std::optional<SqlitePreferenceStore::OpenFailure> SqlitePreferenceStore::PrepareWrites() {
  const std::array<std::pair<const char*, Statement*>, 6> statements = {{
      {"INSERT INTO preferences(key, value) VALUES(?1, ?2) "
       "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
       &upsert_},
      {"DELETE FROM preferences WHERE key = ?1", &delete_},
      {"DELETE FROM preferences", &deleteAll_},
      {"BEGIN IMMEDIATE", &begin_},
      {"COMMIT", &commit_},
      {"ROLLBACK", &rollback_},
  }};
  for (const auto& [sql, statement] : statements) {
    if (auto failure = Prepare(sql, *statement)) {
      return failure;
    }
  }
  return std::nullopt;
}

std::optional<SqlitePreferenceStore::OpenFailure> SqlitePreferenceStore::Prepare(
    const char* sql, Statement& statement) {
  sqlite3_stmt* prepared = nullptr;
  const int code =
      sqlite3_prepare_v3(connection_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
  statement.reset(prepared);
  if (code != SQLITE_OK) {
    return FailureFromLastError(sql);
  }
  return std::nullopt;
}

std::optional<SqlitePreferenceStore::OpenFailure> SqlitePreferenceStore::AskPragma(
    const char* sql, std::string& answer) {
  Statement pragma;
  if (auto failure = Prepare(sql, pragma)) {
    return failure;
  }
  const int code = sqlite3_step(pragma.get());
  if (code != SQLITE_ROW) {
    return FailureFromLastError(sql);
  }
  answer = ColumnText(pragma.get(), 0);
  return std::nullopt;
}

std::optional<SqlitePreferenceStore::OpenFailure> SqlitePreferenceStore::Execute(const char* sql) {
  if (sqlite3_exec(connection_.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
    return FailureFromLastError(sql);
  }
  return std::nullopt;
}

SqlitePreferenceStore::OpenFailure SqlitePreferenceStore::FailureFromLastError(
    std::string_view action) const {
  return OpenFailure{IsDamage(sqlite3_extended_errcode(connection_.get())),
                     fmt::format("{}: {}", action, sqlite3_errmsg(connection_.get()))};
}

void SqlitePreferenceStore::DropConnection() {
  for (Statement* statement : {&upsert_, &delete_, &deleteAll_, &begin_, &commit_, &rollback_}) {
    statement->reset();
  }
  connection_.reset();
  // Whatever a failed open loaded is not trusted.
  cache_.DeleteAll();
}

bool SqlitePreferenceStore::MoveDamagedFileAside(std::string_view reason) {
  DropConnection();
  const std::filesystem::path target = UnusedDamagedName(file_);
  Log().error("Preferences: {} is damaged ({}); moving it to {} and starting afresh",
              file_.string(), reason, target.string());
  for (const std::string_view suffix : kCompanionSuffixes) {
    const std::filesystem::path from = WithSuffix(file_, suffix);
    std::error_code error;
    if (!std::filesystem::exists(from, error)) {
      continue;
    }
    std::filesystem::rename(from, WithSuffix(target, suffix), error);
    if (error) {
      // A fresh database must not start beside a stale log, so this ends the attempt.
      Log().error("Preferences: cannot move {} aside: {}", from.string(), error.message());
      return false;
    }
  }
  return true;
}

void SqlitePreferenceStore::Save(std::string_view key) {
  if (!connection_) {
    return;
  }
  unsaved_.emplace(key);
  Flush();
}

void SqlitePreferenceStore::Flush() {
  if (WriteUnsaved()) {
    unsaved_.clear();
    deleteAllUnsaved_ = false;
    return;
  }
  const std::string reason = sqlite3_errmsg(connection_.get());
  // Some failures (a full disk, an I/O error) already roll the transaction back.
  if (sqlite3_get_autocommit(connection_.get()) == 0) {
    Step(rollback_.get());
  }
  Log().error(
      "Preferences: cannot write to {}: {}; keeping {} unsaved change(s) in memory and "
      "retrying with the next write",
      file_.string(), reason, unsaved_.size() + (deleteAllUnsaved_ ? 1 : 0));
}

// One transaction for all unsaved changes, so the disk never holds only some of them.
bool SqlitePreferenceStore::WriteUnsaved() {
  if (!Step(begin_.get())) {
    return false;
  }
  if (deleteAllUnsaved_ && !Step(deleteAll_.get())) {
    return false;
  }
  for (const std::string& key : unsaved_) {
    if (!WriteRow(key)) {
      return false;
    }
  }
  return Step(commit_.get());
}

bool SqlitePreferenceStore::WriteRow(const std::string& key) {
  const engine::MemoryPreferenceStore::Value* value = cache_.Find(key);
  if (value == nullptr) {
    return BindText(delete_.get(), 1, key) && Step(delete_.get());
  }
  if (!BindText(upsert_.get(), 1, key)) {
    return false;
  }
  const int* number = std::get_if<int>(value);
  const bool bound = number != nullptr ? sqlite3_bind_int(upsert_.get(), 2, *number) == SQLITE_OK
                                       : BindText(upsert_.get(), 2, std::get<std::string>(*value));
  return bound && Step(upsert_.get());
}

}  // namespace platform

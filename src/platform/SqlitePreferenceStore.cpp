#include "platform/SqlitePreferenceStore.h"

#include "engine/Log.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>
#include <variant>

namespace platform {
namespace {

using engine::Log;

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

}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(
    const std::filesystem::path& file) {
  std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(file));
  store->Connect();
  return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path file)
    : file_(std::move(file)), database_(std::make_shared<SqliteDatabase>()) {}

SqlitePreferenceStore::~SqlitePreferenceStore() { database_->RemoveWriter(*this); }

// A text that is no whole number cannot be the integer asked for: written over by the game's
// next write, it would be lost for good, so its row is set aside now and the key reads absent.
int SqlitePreferenceStore::GetInt(std::string_view key) const {
  const engine::MemoryPreferenceStore::Value* value = cache_.Find(key);
  if (value != nullptr && std::holds_alternative<std::string>(*value) &&
      !engine::MemoryPreferenceStore::IntFromText(std::get<std::string>(*value))) {
    SetKeyAside(key);
    return 0;
  }
  return cache_.GetInt(key);
}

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

void SqlitePreferenceStore::HoldWrites() { database_->HoldWrites(); }

void SqlitePreferenceStore::ReleaseWrites() {
  if (const Failure failure = database_->ReleaseWrites()) {
    LogFailedWrite(failure->message);
  }
}

void SqlitePreferenceStore::DeleteAll() {
  cache_.DeleteAll();
  if (!database_->IsOpen()) {
    return;
  }
  unsaved_.clear();
  deleteAllUnsaved_ = true;
  Flush();
}

void SqlitePreferenceStore::Connect() {
  Failure failure = TryConnect();
  if (failure && IsDamage(failure->code)) {
    damagedFile_ = MoveDamagedFileAside(failure->message);
    if (damagedFile_) {
      failure = TryConnect();
    }
  }
  if (failure) {
    problem_ = failure->message;
    Log().error("Preferences: cannot use {}: {}; settings will last for this run only",
                file_.string(), failure->message);
    return;
  }
  database_->AddWriter(*this);
  if (damagedFile_) {
    SalvageValues(*damagedFile_);
  }
}

// Every value the damaged file still gives up goes into the fresh one; reading stops at the
// first damaged page, as nothing after it can be trusted to be whole.
void SqlitePreferenceStore::SalvageValues(const std::filesystem::path& damaged) {
  SqliteDatabase old;
  Statement rows;
  Failure failure = old.OpenToRead(damaged);
  if (!failure) {
    failure = old.Prepare("SELECT key, value FROM preferences", rows);
  }
  std::size_t salvaged = 0;
  int code = SQLITE_ROW;
  while (!failure && (code = sqlite3_step(rows.get())) == SQLITE_ROW) {
    if (std::optional<std::string> key = ReadRow(rows.get())) {
      unsaved_.insert(std::move(*key));
      ++salvaged;
    }
  }
  if (!failure && code != SQLITE_DONE) {
    failure = old.LastError("read on");
  }
  rows.reset();
  Flush();
  Log().warn("Preferences: salvaged {} value(s) from {}{}", salvaged, damaged.string(),
             failure ? fmt::format(" ({})", failure->message) : "");
}

SqlitePreferenceStore::Failure SqlitePreferenceStore::TryConnect() {
  Failure failure = database_->Open(file_);
  if (!failure) {
    // Until the file has passed its checks, closing it must neither fold its log into it nor
    // delete the log: a damaged file is moved aside as it was found.
    database_->SetCheckpointOnClose(false);
    failure = CheckFile();
  }
  if (!failure) {
    failure = LoadValues();
  }
  if (!failure) {
    failure = PrepareWrites();
  }
  if (!failure) {
    failure = SetRowsAside();
  }
  if (failure) {
    DropConnection();
    return failure;
  }
  UseWriteAheadLog();
  database_->SetCheckpointOnClose(true);
  return std::nullopt;
}

// Reads the whole file once, so damage shows now rather than in the middle of a game.
SqlitePreferenceStore::Failure SqlitePreferenceStore::CheckFile() {
  if (Failure failure = CheckIntegrity()) {
    return failure;
  }
  if (Failure failure = database_->Execute("PRAGMA synchronous=FULL")) {
    return failure;
  }
  return database_->Execute("CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY, value)");
}

// quick_check finds torn pages and broken trees in linear time; the full integrity_check also
// cross-checks every index, which a growing hand history would make slow at each start.
SqlitePreferenceStore::Failure SqlitePreferenceStore::CheckIntegrity() const {
  Statement check;
  if (Failure failure = database_->StepToRow("PRAGMA quick_check", check)) {
    return failure;
  }
  const std::string_view verdict = SqliteDatabase::ColumnText(check.get(), 0);
  if (verdict != "ok") {
    return SqliteDatabase::Error{SQLITE_CORRUPT,
                                 fmt::format("integrity check failed: {}", verdict)};
  }
  return std::nullopt;
}

// WAL with synchronous=FULL: a commit appends its pages to the log and syncs that one file, so
// a write costs a single fsync, where a rollback journal at FULL syncs the journal, then the
// database, then deletes the journal. Both keep every finished commit through a killed process
// or a power cut; WAL also lets readers (a later hand history view) run beside the writer.
// Switched on only once the file is known to be ours, since the switch rewrites its header.
void SqlitePreferenceStore::UseWriteAheadLog() {
  if (const std::optional<std::string> problem = database_->SwitchToWriteAheadLog()) {
    Log().warn("Preferences: {} keeps a rollback journal ({}); writes stay durable but cost more",
               file_.string(), *problem);
  }
}

SqlitePreferenceStore::Failure SqlitePreferenceStore::LoadValues() {
  Statement select;
  setAsideRows_.clear();
  setAsideKeys_.clear();
  if (Failure failure = database_->Prepare("SELECT key, value, rowid FROM preferences", select)) {
    return failure;
  }
  int code = SQLITE_ROW;
  while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
    LoadRow(select.get());
  }
  if (code != SQLITE_DONE) {
    return database_->LastError("read the preferences");
  }
  return std::nullopt;
}

// Puts a row holding a text key with a text or 32-bit integer value into the cache and
// answers its key; nothing for any other row.
std::optional<std::string> SqlitePreferenceStore::ReadRow(sqlite3_stmt* row) {
  // The column types are read first: reading a column as text converts it.
  const int keyType = sqlite3_column_type(row, 0);
  const int valueType = sqlite3_column_type(row, 1);
  const std::string_view key = SqliteDatabase::ColumnText(row, 0);
  if (keyType == SQLITE_TEXT && valueType == SQLITE_TEXT) {
    cache_.SetString(key, SqliteDatabase::ColumnText(row, 1));
    return std::string(key);
  }
  if (keyType == SQLITE_TEXT && valueType == SQLITE_INTEGER) {
    const sqlite3_int64 number = sqlite3_column_int64(row, 1);
    if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
      cache_.SetInt(key, static_cast<int>(number));
      return std::string(key);
    }
  }
  return std::nullopt;
}

void SqlitePreferenceStore::LoadRow(sqlite3_stmt* row) {
  if (ReadRow(row)) {
    return;
  }
  const std::string_view key = SqliteDatabase::ColumnText(row, 0);
  // Written over by the game's next write, the value would be lost for good; kept aside, it
  // can still be mended by hand.
  Log().error(
      "Preferences: \"{}\" in {} is not a text key with a 32-bit integer or text value; it is "
      "moved to preferences_set_aside and reads as absent",
      key, file_.string());
  setAsideRows_.push_back(sqlite3_column_int64(row, 2));
  setAsideKeys_.emplace_back(key);
}

// Moves the unreadable rows found while loading to preferences_set_aside, all in one step.
SqlitePreferenceStore::Failure SqlitePreferenceStore::SetRowsAside() {
  return setAsideRows_.empty() ? std::nullopt : MoveRowsAside(setAsideRows_);
}

// Copies the rows to preferences_set_aside and deletes them, in one transaction.
SqlitePreferenceStore::Failure SqlitePreferenceStore::MoveRowsAside(
    const std::vector<long long>& rows) const {
  // Made only when needed, so that a file that is not ours is left exactly as it was found.
  if (Failure failure = database_->Execute(
          "CREATE TABLE IF NOT EXISTS preferences_set_aside(key, value, found_at TEXT NOT NULL)")) {
    return failure;
  }
  Statement copy;
  Statement remove;
  if (Failure failure = database_->Prepare(
          "INSERT INTO preferences_set_aside(key, value, found_at) "
          "SELECT key, value, strftime('%Y-%m-%dT%H:%M:%SZ', 'now') FROM preferences "
          "WHERE rowid = ?1",
          copy)) {
    return failure;
  }
  if (Failure failure = database_->Prepare("DELETE FROM preferences WHERE rowid = ?1", remove)) {
    return failure;
  }
  return database_->WriteAtomically([&] {
    return std::all_of(rows.begin(), rows.end(), [&](long long row) {
      return sqlite3_bind_int64(copy.get(), 1, row) == SQLITE_OK &&
             SqliteDatabase::Step(copy.get()) &&
             sqlite3_bind_int64(remove.get(), 1, row) == SQLITE_OK &&
             SqliteDatabase::Step(remove.get());
    });
  });
}

// The stored row of a key found unreadable after loading goes aside as those found at open
// did; the key reads absent from now on, and the player hears of it with the others.
void SqlitePreferenceStore::SetKeyAside(std::string_view key) const {
  Log().error(
      "Preferences: \"{}\" in {} holds a text that is no whole number where an integer is "
      "read; it is moved to preferences_set_aside and reads as absent",
      key, file_.string());
  setAsideKeys_.emplace_back(key);
  cache_.DeleteKey(key);
  if (!database_->IsOpen()) {
    return;
  }
  Statement find;
  Failure failure = database_->Prepare("SELECT rowid FROM preferences WHERE key = ?1", find);
  if (!failure && SqliteDatabase::BindText(find.get(), 1, key) &&
      sqlite3_step(find.get()) == SQLITE_ROW) {
    failure = MoveRowsAside({sqlite3_column_int64(find.get(), 0)});
  }
  if (failure) {
    Log().error("Preferences: cannot set \"{}\" aside in {}: {}", key, file_.string(),
                failure->message);
  }
}

SqlitePreferenceStore::Failure SqlitePreferenceStore::PrepareWrites() {
  return database_->PrepareWrites({
      {"INSERT INTO preferences(key, value) VALUES(?1, ?2) "
       "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
       &upsert_},
      {"DELETE FROM preferences WHERE key = ?1", &delete_},
      {"DELETE FROM preferences", &deleteAll_},
  });
}

void SqlitePreferenceStore::DropConnection() {
  for (Statement* statement : {&upsert_, &delete_, &deleteAll_}) {
    statement->reset();
  }
  database_->Close();
  // Whatever a failed open loaded is not trusted.
  cache_.DeleteAll();
}

std::optional<std::filesystem::path> SqlitePreferenceStore::MoveDamagedFileAside(
    std::string_view reason) {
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
      return std::nullopt;
    }
  }
  return target;
}

void SqlitePreferenceStore::Save(std::string_view key) {
  if (!database_->IsOpen()) {
    return;
  }
  unsaved_.emplace(key);
  Flush();
}

// One transaction for all unsaved changes, so the disk never holds only some of them.
void SqlitePreferenceStore::Flush() {
  if (const Failure failure = database_->SaveWriters()) {
    LogFailedWrite(failure->message);
  }
}

void SqlitePreferenceStore::LogFailedWrite(std::string_view reason) const {
  Log().error(
      "Preferences: cannot write to {}: {}; keeping {} unsaved change(s) in memory and "
      "retrying with the next write",
      file_.string(), reason, unsaved_.size() + (deleteAllUnsaved_ ? 1 : 0));
}

void SqlitePreferenceStore::MarkSaved() {
  unsaved_.clear();
  deleteAllUnsaved_ = false;
}

bool SqlitePreferenceStore::WriteUnsaved() {
  if (deleteAllUnsaved_ && !SqliteDatabase::Step(deleteAll_.get())) {
    return false;
  }
  for (const std::string& key : unsaved_) {
    if (!WriteRow(key)) {
      return false;
    }
  }
  return true;
}

bool SqlitePreferenceStore::WriteRow(const std::string& key) {
  const engine::MemoryPreferenceStore::Value* value = cache_.Find(key);
  if (value == nullptr) {
    return SqliteDatabase::BindText(delete_.get(), 1, key) && SqliteDatabase::Step(delete_.get());
  }
  if (!SqliteDatabase::BindText(upsert_.get(), 1, key)) {
    return false;
  }
  const int* number = std::get_if<int>(value);
  const bool bound =
      number != nullptr ? sqlite3_bind_int(upsert_.get(), 2, *number) == SQLITE_OK
                        : SqliteDatabase::BindText(upsert_.get(), 2, std::get<std::string>(*value));
  return bound && SqliteDatabase::Step(upsert_.get());
}

}  // namespace platform

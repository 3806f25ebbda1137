/*
 * Runs the shared record log contract over the SQLite log, then tests it in the file it shares
 * with the preference store. Two ways of opening are covered: Open on a path, and OpenBeside,
 * which takes a preference store that is already open and lets both be written in one transaction.
 * RunSql looks at the file from a separate connection, which sees committed data only, so it tells
 * what has reached the file from what the log still holds in memory. The later tests damage the
 * file, make it unusable or block its writes, and check what is still readable.
 */
#include "platform/SqliteRecordLog.h"

#include "engine/RecordLogContract.h"
#include "platform/DataFolder.h"
#include "platform/SqliteFiles.h"
#include "platform/SqlitePreferenceStore.h"
#include "support/FileSizeCap.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace platform::testing {
namespace {

namespace fs = std::filesystem;

using engine::testing::Append;
using engine::testing::Clear;
using engine::testing::FileBytes;
using engine::testing::LogOperation;
using engine::testing::RecordsOf;
using engine::testing::RoundRecord;

// Supplies the contract suite with logs, a new file for each Create; Reopen goes back to the
// latest of them.
struct SqliteLogMaker {
  std::unique_ptr<engine::RecordLog> Create() {
    file_ = folder_.Path() / ("log-" + std::to_string(++created_) + ".sqlite3");
    return SqliteRecordLog::Open(file_);
  }
  std::unique_ptr<engine::RecordLog> Reopen(std::unique_ptr<engine::RecordLog> log) {
    // Closed before the file is opened again, so the records can come only from the disk.
    log.reset();
    return SqliteRecordLog::Open(file_);
  }

  TempFolder folder_;
  fs::path file_;
  int created_ = 0;
};

}  // namespace
}  // namespace platform::testing

namespace engine::testing {
INSTANTIATE_TYPED_TEST_SUITE_P(SqliteRecordLog, RecordLogContract,
                               platform::testing::SqliteLogMaker);
}  // namespace engine::testing

namespace platform::testing {
namespace {

// Reads past any log object, straight from the table, in the order of the row ids.
std::vector<std::string> StoredRecords(const fs::path& file) {
  return RunSql(file, "SELECT record FROM hand_history ORDER BY id");
}

// Both ends are included: Rounds(1, 3) gives three records, Rounds(2, 2) gives one, and a last
// below first gives none.
std::vector<std::string> Rounds(int first, int last) {
  std::vector<std::string> records;
  for (int round = first; round <= last; ++round) {
    records.push_back(RoundRecord(round));
  }
  return records;
}

class SqliteRecordLogTest : public ::testing::Test {
 protected:
  // Where the game keeps it: in the preferences database.
  fs::path File() const { return DataFolder(folder_.Path()).PreferencesPath(); }

  TempFolder folder_;
  LogCapture log_;
};

TEST_F(SqliteRecordLogTest, AppendsAreCommittedAsTheyReturnAndLaterRunsAddToThem) {
  {
    auto history = SqliteRecordLog::Open(File());
    history->Append(RoundRecord(1));
    // The log is still open here, so a separate connection finds the record only if Append has
    // committed it.
    EXPECT_EQ(StoredRecords(File()), Rounds(1, 1));
    history->Append(RoundRecord(2));
    EXPECT_EQ(StoredRecords(File()), Rounds(1, 2));
  }
  {
    auto history = SqliteRecordLog::Open(File());
    EXPECT_EQ(history->Count(), 2u);
    history->Append(RoundRecord(3));
  }
  // Opened alone on a new file, the log switched it to the journal that lets it share the file.
  EXPECT_EQ(RunSql(File(), "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
  EXPECT_EQ(RunSql(File(), "SELECT DISTINCT typeof(record) FROM hand_history"),
            std::vector<std::string>{"text"});
  EXPECT_EQ(RecordsOf(*SqliteRecordLog::Open(File())), Rounds(1, 3));
  EXPECT_EQ(log_.CountFrom(spdlog::level::warn), 0u) << log_.Text();
}

TEST_F(SqliteRecordLogTest, SharesItsFileWithThePreferenceStore) {
  {
    auto preferences = SqlitePreferenceStore::Open(File());
    auto history = SqliteRecordLog::Open(File());
    // The two connections take turns at writing, so a lock kept by either after its write would
    // make the other fail.
    for (int round = 1; round <= 5; ++round) {
      history->Append(RoundRecord(round));
      preferences->SetInt("rounds", round);
    }
    // Reading the history keeps a read open on the file; the other connection writes beside it.
    history->ForEach([&](std::string_view) {
      // Starts from a missing key, read as 0, and adds one for each of the five records, so it
      // must end at 5.
      preferences->SetInt("visited", preferences->GetInt("visited") + 1);
    });
    preferences->SetString("name", "Ada");
    // Closing one connection must leave the other usable, which the write after it checks.
    history.reset();
    preferences->SetInt("after", 1);
  }
  EXPECT_EQ(RunSql(File(), "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
  // A busy file would show as failed writes here.
  EXPECT_EQ(log_.CountFrom(spdlog::level::warn), 0u) << log_.Text();

  auto preferences = SqlitePreferenceStore::Open(File());
  auto history = SqliteRecordLog::Open(File());
  EXPECT_EQ(preferences->GetInt("rounds"), 5);
  EXPECT_EQ(preferences->GetInt("visited"), 5);
  EXPECT_EQ(preferences->GetString("name"), "Ada");
  EXPECT_EQ(preferences->GetInt("after"), 1);
  EXPECT_EQ(RecordsOf(*history), Rounds(1, 5));
  EXPECT_EQ(log_.CountFrom(spdlog::level::warn), 0u) << log_.Text();
}

TEST_F(SqliteRecordLogTest, RowsThatAreNotOneLineOfJsonAreExportedEscapedOneLineEach) {
  // Creates the hand_history table that the raw insert below needs.
  SqliteRecordLog::Open(File())->Append(RoundRecord(1));
  // char(123,10) is an opening brace and a line feed, and char(10,125) a line feed and a closing
  // brace, so the first row is valid JSON spread over three lines. The second is not JSON and has
  // a line break inside.
  RunSql(File(),
         "INSERT INTO hand_history(record) VALUES"
         " (char(123,10) || '\"round\":2' || char(10,125)),"
         " ('not json' || char(13,10) || 'at all')");
  const fs::path exported = folder_.Path() / "history.jsonl";
  ASSERT_TRUE(SqliteRecordLog::Open(File())->ExportJsonLines(exported));
  // The JSON row loses its line breaks. The other becomes a JSON string with its break written as
  // \r\n escapes, so a reader that goes line by line still gets one value from each.
  EXPECT_EQ(FileBytes(exported),
            RoundRecord(1) + "\n" + R"({"round":2})" + "\n" + R"("not json\r\nat all")" + "\n");
}

TEST_F(SqliteRecordLogTest, ARoundLeftOpenIsRecordedAsItsOwnEntryAtTheNextOpen) {
  const std::string open = R"({"round":3,"abandoned":true,"stake":100})";
  {
    auto preferences = SqlitePreferenceStore::Open(File());
    // Declared after the store it was opened beside, so it is destroyed before it when the block
    // ends.
    auto history = SqliteRecordLog::OpenBeside(*preferences, File());
    history->Append(RoundRecord(1));
    // An open record is kept apart from the entries. The append that follows settles it, so round
    // 2 must appear once, in its finished form, and not a second time as abandoned.
    history->SetOpenRecord(R"({"round":2,"abandoned":true,"stake":50})");
    history->Append(RoundRecord(2));  // the round was finished after all
    history->SetOpenRecord(open);
    // The open round is no entry as long as the log that set it is running.
    EXPECT_EQ(RecordsOf(*history), Rounds(1, 2));
  }  // the process ends with the third round in play
  auto preferences = SqlitePreferenceStore::Open(File());
  auto history = SqliteRecordLog::OpenBeside(*preferences, File());
  EXPECT_EQ(RecordsOf(*history), (std::vector<std::string>{RoundRecord(1), RoundRecord(2), open}));
  // Emptied once the round is recorded; a row left here would be added again at the next opening.
  EXPECT_EQ(RunSql(File(), "SELECT count(*) FROM open_round"), std::vector<std::string>{"0"});
  EXPECT_TRUE(log_.Has(spdlog::level::warn, "recorded as entry 3")) << log_.Text();
}

TEST_F(SqliteRecordLogTest, HeldWritesReachTheFileWithThePreferencesInOneTransaction) {
  auto preferences = SqlitePreferenceStore::Open(File());
  auto history = SqliteRecordLog::OpenBeside(*preferences, File());
  // Both objects hold writes on the same transaction, so the first release must not commit while
  // the other hold is still in force.
  preferences->HoldWrites();
  history->HoldWrites();
  preferences->SetInt("CoinsCount", 900);
  history->SetOpenRecord(R"({"stake":100})");
  // Seen from a separate connection, neither change is in the file yet. The query itself succeeds,
  // so the tables were created before the hold began.
  EXPECT_TRUE(RunSql(File(), "SELECT value FROM preferences").empty());
  EXPECT_TRUE(RunSql(File(), "SELECT record FROM open_round").empty());
  history->ReleaseWrites();
  EXPECT_TRUE(RunSql(File(), "SELECT value FROM preferences").empty()) << "released too early";
  preferences->ReleaseWrites();
  // The last release commits both together: the coins and the stake of the open round can never be
  // found one without the other.
  EXPECT_EQ(RunSql(File(), "SELECT value FROM preferences"), std::vector<std::string>{"900"});
  EXPECT_EQ(RunSql(File(), "SELECT record FROM open_round"),
            std::vector<std::string>{R"({"stake":100})"});
}

// Both objects are closed before the bytes are overwritten, so the values and records are in the
// main file by then. The damage hits an index alone, and the rows it points to can still be read
// from their table.
TEST_F(SqliteRecordLogTest, ADamagedFileGivesUpEveryValueAndRecordStillReadable) {
  {
    auto preferences = SqlitePreferenceStore::Open(File());
    auto history = SqliteRecordLog::OpenBeside(*preferences, File());
    preferences->SetInt("CoinsCount", 123456);
    preferences->SetString("UserName", "Ada");
    for (int round = 1; round <= 3; ++round) {
      history->Append(RoundRecord(round));
    }
    history->SetOpenRecord(RoundRecord(4));
  }
  // Tears the preferences' key index: the file fails its check, the rows are still there.
  const std::vector<std::string> root = RunSql(
      File(), "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_preferences_1'");
  ASSERT_EQ(root.size(), 1u);
  {
    // Opening for reading and writing keeps the content; opening for writing alone would empty the
    // file.
    std::fstream file(File(), std::ios::binary | std::ios::in | std::ios::out);
    // Pages are counted from 1, so page 3, for example, starts at byte 8192. The write below
    // covers exactly that one page.
    file.seekp((std::stoll(root[0]) - 1) * 4096);
    file << std::string(4096, '\xFF');
  }

  auto preferences = SqlitePreferenceStore::Open(File());
  auto history = SqliteRecordLog::OpenBeside(*preferences, File());
  ASSERT_TRUE(log_.Has(spdlog::level::err, "damaged")) << log_.Text();
  EXPECT_EQ(preferences->GetInt("CoinsCount"), 123456);
  EXPECT_EQ(preferences->GetString("UserName"), "Ada");
  // Round 4 was only the open record when the file was closed. It is salvaged too and becomes the
  // last entry, which makes four records out of three appends.
  EXPECT_EQ(RecordsOf(*history), Rounds(1, 4));
  EXPECT_TRUE(log_.Has(spdlog::level::warn, "salvaged 2 value(s)")) << log_.Text();
  EXPECT_TRUE(log_.Has(spdlog::level::warn, "salvaged 4 record(s)")) << log_.Text();
  // In the new file, not only in memory.
  EXPECT_EQ(StoredRecords(File()), Rounds(1, 4));
  EXPECT_EQ(RunSql(File(), "SELECT value FROM preferences WHERE key = 'CoinsCount'"),
            std::vector<std::string>{"123456"});
}

TEST_F(SqliteRecordLogTest, StartsAfreshInTheFileThePreferenceStoreReplacedADamagedOneWith) {
  // An output stream creates no folders, and the data folder does not exist yet.
  fs::create_directories(File().parent_path());
  std::ofstream(File(), std::ios::binary) << std::string(8192, '#');
  // The preference store opens first and puts a new database in place of the garbage. It stays
  // open while the log creates its own table there, and the log must find nothing to complain of.
  auto preferences = SqlitePreferenceStore::Open(File());
  ASSERT_TRUE(log_.Has(spdlog::level::err, "damaged")) << log_.Text();

  SqliteRecordLog::Open(File())->Append(RoundRecord(1));

  EXPECT_EQ(RecordsOf(*SqliteRecordLog::Open(File())), Rounds(1, 1));
  EXPECT_FALSE(log_.Has(spdlog::level::err, "Hand history")) << log_.Text();
}

// A log opened by itself does not replace a bad file as the preference store does: it leaves the
// file alone and keeps its records in memory. The cases range from paths that cannot hold a file
// to a real log with one torn page.
TEST_F(SqliteRecordLogTest, UnusableFileIsLoggedLeftAsItWasAndRecordsLastTheRun) {
  struct UnusableCase {
    const char* name;
    fs::path file;
    void (*make)(const fs::path& file);
  };
  const fs::path folder = folder_.Path();
  const UnusableCase cases[] = {
      {"under a plain file", folder / "plain" / "history.sqlite3",
       [](const fs::path& file) { std::ofstream(file.parent_path()) << "not a folder"; }},
      {"a folder", folder / "folder", [](const fs::path& file) { fs::create_directory(file); }},
      {"not a database", folder / "garbage.sqlite3",
       [](const fs::path& file) {
         std::ofstream(file, std::ios::binary) << std::string(8192, '#');
       }},
      {"foreign hand_history table", folder / "foreign.sqlite3",
       [](const fs::path& file) {
         RunSql(file, "CREATE TABLE hand_history(round INTEGER, data BLOB)");
       }},
      {"overwritten table page", folder / "torn.sqlite3",
       [](const fs::path& file) {
         // 400 records of more than 200 bytes each make over 80,000 bytes, enough for the size
         // check of 32,768 below.
         RunSql(file,
                "CREATE TABLE hand_history(id INTEGER PRIMARY KEY AUTOINCREMENT, record TEXT);"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
                " INSERT INTO hand_history(record)"
                " SELECT printf('{\"round\":%d,\"pad\":\"%.200c\"}', i, 'x') FROM n");
         std::string bytes = FileBytes(file);
         // The integer division further down rounds the middle of the file down to the start of a
         // page: 102,400 bytes give 51,200, then page index 12, then offset 49,152.
         ASSERT_GT(bytes.size(), 8u * 4096u);
         // A page in the middle holds records: the first pages hold the schema and the tree.
         bytes.replace(bytes.size() / 2 / 4096 * 4096, 4096, std::string(4096, '\xFF'));
         std::ofstream(file, std::ios::binary) << bytes;
       }},
  };
  for (const UnusableCase& unusable : cases) {
    SCOPED_TRACE(unusable.name);
    unusable.make(unusable.file);
    // Two of the cases have no file to compare: one path cannot exist and the other is a folder.
    const bool isFile = fs::is_regular_file(unusable.file);
    const std::string bytesBefore = isFile ? FileBytes(unusable.file) : "";

    auto history = SqliteRecordLog::Open(unusable.file);
    history->Append(RoundRecord(1));
    history->Append(RoundRecord(2));

    EXPECT_TRUE(log_.Has(spdlog::level::err, unusable.file.string(), "this run only"))
        << log_.Text();
    EXPECT_EQ(history->Count(), 2u);
    EXPECT_EQ(RecordsOf(*history), Rounds(1, 2));
    // Closing is one more chance to write, so the bytes are compared after it.
    history.reset();
    if (isFile) {
      // Compared as a whole: printed, a database would flood the output.
      EXPECT_TRUE(FileBytes(unusable.file) == bytesBefore) << "the file was changed";
    }
    // The added dot leaves out the file itself and matches names such as
    // "garbage.sqlite3.damaged-", so a copy moved aside would be found.
    EXPECT_TRUE(FilesStartingWith(folder, unusable.file.filename().string() + ".").empty());
  }
  EXPECT_EQ(FileBytes(folder / "plain"), "not a folder");
  EXPECT_TRUE(fs::is_directory(folder / "folder"));
}

// Each case makes changes while writes fail, looks at both memory and file, then lets the writes
// through by a later append or by closing the log.
TEST_F(SqliteRecordLogTest, FailedWritesAreLoggedKeptAndRetriedInOrder) {
  struct RetryCase {
    const char* name;
    std::vector<LogOperation> duringFullDisk;
    std::vector<std::string> unsaved;  // what the log shows while only memory holds the changes
    std::vector<LogOperation> afterwards;
    std::vector<std::string> expected;
  };
  const RetryCase cases[] = {
      {"appends, written with the next append",
       {Append(RoundRecord(2)), Append(RoundRecord(3))},
       Rounds(1, 3),
       {Append(RoundRecord(4))},
       Rounds(1, 4)},
      {"appends, written when the log closes",
       {Append(RoundRecord(2))},
       Rounds(1, 2),
       {},
       Rounds(1, 2)},
      {"a clear and an append",
       {Clear(), Append(RoundRecord(2))},
       Rounds(2, 2),
       {Append(RoundRecord(3))},
       Rounds(2, 3)},
  };
  int caseNumber = 0;
  for (const RetryCase& retry : cases) {
    SCOPED_TRACE(retry.name);
    const fs::path file = folder_.Path() / ("case-" + std::to_string(++caseNumber) + ".sqlite3");
    auto history = SqliteRecordLog::Open(file);
    // Written while the disk still takes it, so this is what the file holds during the failure.
    history->Append(RoundRecord(1));
    {
      // The cap ends with this block, before the checks and the later operations.
      const FileSizeCap diskFull(0);
      for (const LogOperation& operation : retry.duringFullDisk) {
        operation(*history);
      }
    }
    EXPECT_TRUE(log_.Has(spdlog::level::err, file.string(), "retrying")) << log_.Text();
    // This holds for the clear as well: round 1 is gone from the log's own view but is still in
    // the file.
    EXPECT_EQ(StoredRecords(file), Rounds(1, 1)) << "the failed writes reached the disk";
    EXPECT_EQ(history->Count(), retry.unsaved.size());
    EXPECT_EQ(RecordsOf(*history), retry.unsaved);
    for (const LogOperation& operation : retry.afterwards) {
      operation(*history);
    }
    // The order of the retries shows in the last case: a clear carried out after the append of
    // round 2 would remove that round, and the expected records are rounds 2 and 3.
    EXPECT_EQ(history->Count(), retry.expected.size());
    EXPECT_EQ(RecordsOf(*history), retry.expected);
    // Without a later operation the changes are still waiting here, and the close below is what
    // writes them.
    if (!retry.afterwards.empty()) {
      EXPECT_EQ(StoredRecords(file), retry.expected) << "not written by the next append";
    }
    history.reset();
    EXPECT_EQ(RecordsOf(*SqliteRecordLog::Open(file)), retry.expected);
  }
}

}  // namespace
}  // namespace platform::testing

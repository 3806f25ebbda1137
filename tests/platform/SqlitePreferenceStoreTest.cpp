/*
 * Runs the shared preference store contract over the SQLite store, then tests what matters for a
 * store kept in a file: column types, damage, unusable paths, failed writes and a killed process.
 * The usual path is to open a store in a temporary folder, change values, destroy the store and
 * look at the file through RunSql or a second store. Destroying it first is what shows that the
 * values came from the disk and not from memory.
 */
#include "platform/SqlitePreferenceStore.h"

#include "engine/PreferenceStoreContract.h"
#include "platform/SqliteFiles.h"
#include "support/FileSizeCap.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace platform::testing {
namespace {

namespace fs = std::filesystem;

// Supplies the contract suite with stores. Create counts up to a new file name for each store, and
// Reopen opens the file of the latest Create, whichever store it is handed.
struct SqliteStoreMaker {
  std::unique_ptr<engine::PreferenceStore> Create() {
    file_ = folder_.Path() / ("store-" + std::to_string(++created_) + ".sqlite3");
    return SqlitePreferenceStore::Open(file_);
  }
  std::unique_ptr<engine::PreferenceStore> Reopen(std::unique_ptr<engine::PreferenceStore> store) {
    // The old store goes first, so the new one can know its values only from the file.
    store.reset();
    store = SqlitePreferenceStore::Open(file_);
    // A healthy store has nothing to report; a skipped row on loading would show here.
    EXPECT_EQ(log_.CountFrom(spdlog::level::warn), 0u) << log_.Text();
    return store;
  }

  TempFolder folder_;
  LogCapture log_;
  fs::path file_;
  int created_ = 0;
};

}  // namespace
}  // namespace platform::testing

namespace engine::testing {
INSTANTIATE_TYPED_TEST_SUITE_P(SqlitePreferenceStore, PreferenceStoreContract,
                               platform::testing::SqliteStoreMaker);
}  // namespace engine::testing

namespace platform::testing {
namespace {

std::string ReadBytes(const fs::path& file) {
  std::ifstream input(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << input.rdbuf();
  return std::move(bytes).str();
}

// The temporary stream closes at the end of the statement, so the bytes are in the file when this
// returns.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// A real store file of several pages, written and closed by the store itself.
void WriteFullStore(const fs::path& file) {
  auto store = SqlitePreferenceStore::Open(file);
  // 400 values of 300 bytes make 120,000 bytes, well past the 65,536 that the truncation case asks
  // for.
  for (int index = 0; index < 400; ++index) {
    store->SetString("key-" + std::to_string(index),
                     std::string(300, static_cast<char>('a' + index % 26)));
  }
}

class SqlitePreferenceStoreTest : public ::testing::Test {
 protected:
  fs::path File(const std::string& name = "preferences.sqlite3") const {
    return folder_.Path() / name;
  }

  TempFolder folder_;
  LogCapture log_;
};

TEST_F(SqlitePreferenceStoreTest, KeepsIntsAndTextUnderTheirSqliteTypes) {
  {
    auto store = SqlitePreferenceStore::Open(File());
    store->SetInt("volume", 7);
    store->SetString("name", "Ada");
    // Text that looks like a number must stay text, which the row "chips|text|500" shows below; a
    // column with integer affinity would turn it into an integer.
    store->SetString("chips", "500");
  }
  EXPECT_EQ(RunSql(File(), "SELECT key, typeof(value), value FROM preferences ORDER BY key"),
            (std::vector<std::string>{"chips|text|500", "name|text|Ada", "volume|integer|7"}));
}

TEST_F(SqlitePreferenceStoreTest, ChangesToLoadedValuesLastIntoLaterRuns) {
  {
    auto store = SqlitePreferenceStore::Open(File());
    store->SetInt("volume", 7);
    store->SetString("name", "Ada");
    store->SetInt("seat", 2);
  }
  {
    auto store = SqlitePreferenceStore::Open(File());
    EXPECT_EQ(store->GetInt("volume"), 7);
    store->DeleteKey("name");
    // Replaces an integer with text under the same key, so the type has to change in the file
    // along with the value.
    store->SetString("seat", "left");
    store->SetInt("speed", 3);
  }
  auto store = SqlitePreferenceStore::Open(File());
  EXPECT_EQ(store->GetInt("volume"), 7);
  EXPECT_FALSE(store->HasKey("name"));
  EXPECT_EQ(store->GetString("seat"), "left");
  EXPECT_EQ(store->GetInt("speed"), 3);
}

TEST_F(SqlitePreferenceStoreTest, CreatesMissingParentFolders) {
  const fs::path file = folder_.Path() / "a" / "b" / "preferences.sqlite3";
  // The temporary store is destroyed at the end of this statement, so the next line reads the
  // value back from the file.
  SqlitePreferenceStore::Open(file)->SetInt("volume", 4);
  EXPECT_EQ(SqlitePreferenceStore::Open(file)->GetInt("volume"), 4);
}

// Each case leaves a bad file at the path. Opening it must move those bytes, unchanged, to a name
// that starts with the file's own name and ".damaged-", and put a working, empty store in their
// place.
TEST_F(SqlitePreferenceStoreTest, DamagedFileIsLoggedMovedAsideAndReplaced) {
  struct DamageCase {
    const char* name;
    void (*damage)(const fs::path& file);
  };
  const DamageCase cases[] = {
      {"garbage bytes with a garbage log",
       [](const fs::path& file) {
         WriteBytes(file, std::string(8192, '#') + "not a database");
         // += appends to the name without a separator, giving "case-1.sqlite3-wal", the name under
         // which SQLite looks for the write-ahead log.
         WriteBytes(fs::path(file) += "-wal", "not a log either");
       }},
      {"truncated database",
       [](const fs::path& file) {
         WriteFullStore(file);
         // Half of more than 16 pages is still over 32,768 bytes, so the header survives and the
         // file fails for its missing pages, not for being unrecognisable.
         ASSERT_GT(fs::file_size(file), 16u * 4096u);
         fs::resize_file(file, fs::file_size(file) / 2);
       }},
      {"overwritten table page",
       [](const fs::path& file) {
         WriteFullStore(file);
         std::string bytes = ReadBytes(file);
         // With pages of 4096 bytes this is the start of the second page. The first, with the
         // database header, stays intact, so the damage shows only when the content is checked.
         bytes.replace(4096, 512, std::string(512, '\xFF'));
         WriteBytes(file, bytes);
       }},
      {"foreign preferences table",
       [](const fs::path& file) {
         // A sound database with the wrong columns: SQLite itself finds no fault in it, so the
         // store has to notice that the table is not its own.
         RunSql(file,
                "CREATE TABLE preferences(name TEXT, data BLOB);"
                "INSERT INTO preferences VALUES('volume', x'07')");
       }},
  };
  int caseNumber = 0;
  for (const DamageCase& damageCase : cases) {
    SCOPED_TRACE(damageCase.name);
    const std::string fileName = "case-" + std::to_string(++caseNumber) + ".sqlite3";
    const fs::path file = File(fileName);
    damageCase.damage(file);
    // Read before the store opens, because opening moves the file away.
    const std::string damagedBytes = ReadBytes(file);
    const fs::path log = fs::path(file) += "-wal";
    const std::string logBytes = fs::exists(log) ? ReadBytes(log) : "";

    auto store = SqlitePreferenceStore::Open(file);

    EXPECT_TRUE(log_.Has(spdlog::level::err, file.string(), "damaged")) << log_.Text();
    std::vector<fs::path> moved = FilesStartingWith(folder_.Path(), fileName + ".damaged-");
    // The companion files move under the same new name and match the prefix too; the count below
    // is for the database alone.
    std::erase_if(moved, [](const fs::path& path) {
      return path.string().ends_with("-wal") || path.string().ends_with("-shm");
    });
    ASSERT_EQ(moved.size(), 1u);
    // Compared as a whole: printed, a database would flood the output.
    EXPECT_TRUE(ReadBytes(moved[0]) == damagedBytes) << "the moved file differs from the original";
    // A log found beside the database has to move with it, since it may hold changes that the
    // database lacks.
    if (!logBytes.empty()) {
      EXPECT_EQ(ReadBytes(fs::path(moved[0]) += "-wal"), logBytes);
    }
    EXPECT_FALSE(store->HasKey("volume"));
    EXPECT_FALSE(store->HasKey("key-1"));
    // The replacement must be a lasting store and not one in memory, so the value is written, the
    // store closed and the file opened again.
    store->SetInt("volume", 9);
    store.reset();
    EXPECT_EQ(SqlitePreferenceStore::Open(file)->GetInt("volume"), 9);
  }
}

// The two paths fail in different ways: one needs a folder where a plain file stands, the other is
// itself a folder. Neither is damage, so nothing may be renamed or replaced, and the values are
// served from memory.
TEST_F(SqlitePreferenceStoreTest, UnusablePathIsLoggedLeftAloneAndValuesLastTheRun) {
  WriteBytes(File("blocker"), "a file where a folder should be");
  fs::create_directory(File("folder"));
  const fs::path cases[] = {File("blocker") / "preferences.sqlite3", File("folder")};
  for (const fs::path& file : cases) {
    SCOPED_TRACE(file.string());
    auto store = SqlitePreferenceStore::Open(file);
    store->SetInt("volume", 5);
    store->SetString("name", "Ada");
    EXPECT_EQ(store->GetInt("volume"), 5);
    EXPECT_EQ(store->GetString("name"), "Ada");
    EXPECT_TRUE(log_.Has(spdlog::level::err, file.string(), "this run only")) << log_.Text();
  }
  EXPECT_EQ(ReadBytes(File("blocker")), "a file where a folder should be");
  EXPECT_TRUE(fs::is_directory(File("folder")));
  EXPECT_TRUE(FilesStartingWith(folder_.Path(), "folder.damaged").empty());
}

TEST_F(SqlitePreferenceStoreTest, NumbersAsTextAreReadAndUnreadableRowsAreSetAsideNotWrittenOver) {
  // The value column has no declared type, so SQLite keeps each value in the type it was given.
  // 3000000000 is past the 32-bit limit of 2147483647, and a TEXT primary key accepts NULL in
  // SQLite, which allows the row (NULL, 3).
  RunSql(File(),
         "CREATE TABLE preferences(key TEXT PRIMARY KEY, value);"
         "INSERT INTO preferences VALUES ('volume', 5), ('name', 'Ada'), ('CoinsCount', '123456'),"
         " ('real', 1.5), ('blob', x'01'), ('null', NULL), ('wide', 3000000000), (NULL, 3),"
         " ('word', 'abc')");
  auto store = SqlitePreferenceStore::Open(File());
  EXPECT_EQ(store->GetInt("volume"), 5);
  EXPECT_EQ(store->GetString("name"), "Ada");
  EXPECT_EQ(store->GetInt("CoinsCount"), 123456);
  // A text is only known to be unreadable once an integer is asked of it.
  EXPECT_EQ(store->GetString("word"), "abc");
  EXPECT_EQ(store->GetInt("word"), 0);
  // The empty string is the row whose key is NULL. "word" joins the others only because GetInt was
  // called on it above.
  const std::vector<std::string> setAside = {"real", "blob", "null", "wide", "", "word"};
  for (const std::string& key : setAside) {
    EXPECT_FALSE(store->HasKey(key)) << key;
  }
  EXPECT_THAT(store->SetAsideKeys(), ::testing::UnorderedElementsAreArray(setAside));
  EXPECT_TRUE(log_.Has(spdlog::level::err, "\"wide\"", "preferences_set_aside")) << log_.Text();
  EXPECT_TRUE(log_.Has(spdlog::level::err, "\"word\"", "preferences_set_aside")) << log_.Text();

  // The game's next write of the key leaves the value it could not read where it was kept.
  store->SetInt("wide", 0);
  store->SetInt("word", 0);
  store.reset();
  store = SqlitePreferenceStore::Open(File());
  // The rows were moved out of the preferences table, so a later opening finds nothing more to set
  // aside.
  EXPECT_TRUE(store->SetAsideKeys().empty());
  EXPECT_EQ(store->GetInt("wide"), 0);
  EXPECT_EQ(store->GetInt("word"), 0);
  // Ordering by rowid shows the order of setting aside: the rows rejected on loading come first,
  // and "word" last, when an integer was asked of it. quote keeps the types apart, so NULL and the
  // blob can be told from text.
  EXPECT_EQ(RunSql(File(),
                   "SELECT quote(key), quote(value) FROM preferences_set_aside ORDER BY "
                   "rowid"),
            (std::vector<std::string>{"'real'|1.5", "'blob'|X'01'", "'null'|NULL",
                                      "'wide'|3000000000", "NULL|3", "'word'|'abc'"}));
}

TEST_F(SqlitePreferenceStoreTest, FailedWritesAreLoggedKeptAndRetriedWithTheNextWrite) {
  auto store = SqlitePreferenceStore::Open(File());
  store->SetInt("kept", 1);
  store->SetInt("deleted", 2);
  {
    // The cap holds to the end of this block. Meanwhile the store has to answer from memory, with
    // the new value present and the deleted key gone.
    const FileSizeCap diskFull(0);
    store->SetInt("during", 3);
    store->DeleteKey("deleted");
    EXPECT_EQ(store->GetInt("during"), 3);
    EXPECT_FALSE(store->HasKey("deleted"));
  }
  EXPECT_TRUE(log_.Has(spdlog::level::err, File().string(), "retrying")) << log_.Text();
  // The first write after the cap is lifted. The pending set and the pending delete must reach the
  // file as well as this value, which the second opening checks.
  store->SetInt("after", 4);
  store.reset();

  store = SqlitePreferenceStore::Open(File());
  EXPECT_EQ(store->GetInt("kept"), 1);
  EXPECT_FALSE(store->HasKey("deleted"));
  EXPECT_EQ(store->GetInt("during"), 3);
  EXPECT_EQ(store->GetInt("after"), 4);
}

std::string KeyOf(int index) { return "key-" + std::to_string(index); }
// Gives 1 for index 0 and 898 for index 299, and 0 for no index, so a lost key that reads as 0
// cannot pass for a kept one.
int ValueOf(int index) { return index * 3 + 1; }

// The child's whole life: write keys in order and acknowledge each one once SetInt returned.
// It leaves through _exit so nothing of the parent's test run (teardown, reports) runs twice.
[[noreturn]] void WriteAndAcknowledge(const fs::path& file, int acknowledgements, int writes) {
  auto store = SqlitePreferenceStore::Open(file);
  for (int index = 0; index < writes; ++index) {
    store->SetInt(KeyOf(index), ValueOf(index));
    // An int is far below the pipe's atomic write size, so an acknowledgement arrives whole or not
    // at all.
    if (write(acknowledgements, &index, sizeof index) != sizeof index) {
      break;
    }
  }
  _exit(0);
}

// Reads again when a signal interrupts it. At the end of the pipe read returns 0, so the answer is
// false and the caller's loop ends.
bool ReadAcknowledgement(int acknowledgements, int& index) {
  ssize_t got = 0;
  do {
    got = read(acknowledgements, &index, sizeof index);
  } while (got < 0 && errno == EINTR);
  return got == sizeof index;
}

TEST_F(SqlitePreferenceStoreTest, KilledWriterLosesNoAcknowledgedWrite) {
  // Far more writes than the parent waits for, so the child is still busy when the signal reaches
  // it.
  constexpr int kWrites = 1'000'000;
  constexpr int kKillAfter = 300;
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    close(pipeEnds[0]);
    WriteAndAcknowledge(File(), pipeEnds[1], kWrites);
  }
  // The parent has to give up its own write end: while one stays open, the reads below would wait
  // for ever after the child's death.
  close(pipeEnds[1]);

  int acknowledged = 0;
  for (int index = 0; ReadAcknowledgement(pipeEnds[0], index);) {
    ASSERT_EQ(index, acknowledged) << "acknowledgements out of order";
    // Equality sends the signal once. The loop then goes on to drain what the child had already
    // acknowledged, so the final count may be above 300, and all of those writes are checked.
    if (++acknowledged == kKillAfter) {
      kill(writer, SIGKILL);
    }
  }
  close(pipeEnds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(writer, &status, 0), writer);
  // Had the child finished or failed by itself, the test would say nothing about being killed in
  // the middle of writing.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << "the writer stopped on its own after " << acknowledged << " writes";
  ASSERT_GE(acknowledged, kKillAfter);

  // The writer never closed its store, so this opening has to recover the values from what was
  // left on the disk.
  auto store = SqlitePreferenceStore::Open(File());
  std::vector<int> lost;
  for (int index = 0; index < acknowledged; ++index) {
    if (store->GetInt(KeyOf(index)) != ValueOf(index)) {
      lost.push_back(index);
    }
  }
  // The message is built only if the expectation fails, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(lost.empty()) << lost.size() << " of " << acknowledged
                            << " acknowledged writes lost, the first is " << lost.front();
}

}  // namespace
}  // namespace platform::testing

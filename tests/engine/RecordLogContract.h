// What every engine::RecordLog must do, as one typed test suite. A test program instantiates it
// for its log with a maker type:
//   struct Maker {
//     std::unique_ptr<engine::RecordLog> Create();  // a new, empty log
//     // The log as the next run of the program would find it (a log without a disk returns it
//     // unchanged).
//     std::unique_ptr<engine::RecordLog> Reopen(std::unique_ptr<engine::RecordLog>);
//   };
//   INSTANTIATE_TYPED_TEST_SUITE_P(MemoryRecordLog, RecordLogContract, Maker);
// Every case is checked on the log as written and again after reopening, through Count, ForEach
// and the export alike. Include in one source file per program.
#pragma once

#include "engine/RecordLog.h"
#include "support/FileSizeCap.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace engine::testing {

using LogOperation = std::function<void(RecordLog&)>;

inline LogOperation Append(std::string record) {
  return [record = std::move(record)](RecordLog& log) { log.Append(record); };
}
inline LogOperation Clear() {
  return [](RecordLog& log) { log.Clear(); };
}

struct RecordLogCase {
  const char* name;
  std::vector<LogOperation> operations;
  std::vector<std::string> expected;  // the records afterwards, in append order
  std::size_t refused = 0;            // appends that must be refused (and logged)
};

inline std::vector<std::string> RecordsOf(const RecordLog& log) {
  std::vector<std::string> records;
  log.ForEach([&records](std::string_view record) { records.emplace_back(record); });
  return records;
}

inline std::string JsonLines(const std::vector<std::string>& records) {
  std::string lines;
  for (const std::string& record : records) {
    lines.append(record).append("\n");
  }
  return lines;
}

inline std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream input(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << input.rdbuf();
  return std::move(bytes).str();
}

// A round's entry in the shape the game writes, numbered so records differ.
inline std::string RoundRecord(int round) {
  return R"({"round":)" + std::to_string(round) +
         R"(,"seat":1,"bet":25,"cards":["AS","9D"],"dealer":["KS","7H"],"result":"win",)"
         R"("payout":25,"note":"\u2660"})";
}

template <class Maker>
class RecordLogContract : public ::testing::Test {
 protected:
  void Check(const std::vector<RecordLogCase>& cases) {
    for (const RecordLogCase& contractCase : cases) {
      SCOPED_TRACE(contractCase.name);
      std::unique_ptr<RecordLog> log;
      {
        const platform::testing::LogCapture capture;
        log = maker_.Create();
        for (const LogOperation& operation : contractCase.operations) {
          operation(*log);
        }
        EXPECT_EQ(capture.CountFrom(spdlog::level::warn), contractCase.refused) << capture.Text();
        if (contractCase.refused > 0) {
          EXPECT_TRUE(capture.Has(spdlog::level::err, "line break")) << capture.Text();
        }
        SCOPED_TRACE("as written");
        ExpectRecords(*log, contractCase.expected);
      }
      const platform::testing::LogCapture capture;
      log = maker_.Reopen(std::move(log));
      SCOPED_TRACE("after reopening");
      ExpectRecords(*log, contractCase.expected);
      EXPECT_EQ(capture.CountFrom(spdlog::level::warn), 0u) << capture.Text();
    }
  }

  void ExpectRecords(const RecordLog& log, const std::vector<std::string>& expected) {
    EXPECT_EQ(log.Count(), expected.size());
    EXPECT_EQ(RecordsOf(log), expected);
    // A longer stale file in the way shows that the export replaces it, not just its start.
    const std::filesystem::path file = folder_.Path() / "history.jsonl";
    std::ofstream(file, std::ios::binary) << std::string(JsonLines(expected).size() + 100, '#');
    ASSERT_TRUE(log.ExportJsonLines(file));
    EXPECT_EQ(FileBytes(file), JsonLines(expected));
  }

  platform::testing::TempFolder folder_;
  Maker maker_;
};

// Files an export writes before renaming them into place.
inline long PartialExports(const std::filesystem::path& folder) {
  long count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    count += entry.path().filename().string().find(".partial-") != std::string::npos ? 1 : 0;
  }
  return count;
}

TYPED_TEST_SUITE_P(RecordLogContract);

TYPED_TEST_P(RecordLogContract, KeepsRecordsInAppendOrder) {
  const std::string longRecord =
      R"({"note":")" + std::string(100'000, 'x') + "\xE2\x99\xA0 \xC3\xA9\"}";
  this->Check({
      {"empty log", {}, {}},
      {"one record", {Append(RoundRecord(1))}, {RoundRecord(1)}},
      {"several records",
       {Append(RoundRecord(1)), Append(RoundRecord(2)), Append(RoundRecord(3))},
       {RoundRecord(1), RoundRecord(2), RoundRecord(3)}},
      {"equal records stay apart",
       {Append("{}"), Append(R"({"a":1})"), Append("{}")},
       {"{}", R"({"a":1})", "{}"}},
      {"long non-ASCII record", {Append(longRecord)}, {longRecord}},
      {"escaped line breaks are plain text",
       {Append(R"({"text":"one\ntwo\r\n"})")},
       {R"({"text":"one\ntwo\r\n"})"}},
  });
}

TYPED_TEST_P(RecordLogContract, RefusesRecordsHoldingALineBreak) {
  this->Check({
      {"line breaks anywhere",
       {Append(R"({"a":1})"), Append("{\"b\":2}\n"), Append("\n{\"c\":3}"), Append("{\"d\":\r4}"),
        Append("{\"e\":5}\r\n"), Append("\n"), Append(R"({"f":6})")},
       {R"({"a":1})", R"({"f":6})"},
       5},
  });
}

TYPED_TEST_P(RecordLogContract, ClearEmptiesTheLog) {
  this->Check({
      {"clear", {Append(RoundRecord(1)), Append(RoundRecord(2)), Clear()}, {}},
      {"appends after a clear",
       {Append(RoundRecord(1)), Clear(), Append(RoundRecord(2)), Append(RoundRecord(3))},
       {RoundRecord(2), RoundRecord(3)}},
      {"clear of an empty log", {Clear()}, {}},
      {"clear twice",
       {Append(RoundRecord(1)), Clear(), Clear(), Append(RoundRecord(2))},
       {RoundRecord(2)}},
  });
}

TYPED_TEST_P(RecordLogContract, FailedExportAnswersFalseLogsAndLeavesNoFile) {
  namespace fs = std::filesystem;
  const fs::path folder = this->folder_.Path();
  std::ofstream(folder / "plain-file") << "kept";
  fs::create_directory(folder / "a-folder");
  // Not regular files: an export must neither write through them nor remove them.
  ASSERT_EQ(mkfifo((folder / "a-pipe").c_str(), 0600), 0);
  fs::create_symlink(folder / "plain-file", folder / "a-link");
  std::unique_ptr<RecordLog> log = this->maker_.Create();
  log->Append(RoundRecord(1));
  const platform::testing::LogCapture capture;
  for (const fs::path& file : {folder / "missing" / "history.jsonl", folder / "a-folder",
                               folder / "plain-file" / "h", folder / "a-pipe", folder / "a-link"}) {
    SCOPED_TRACE(file.string());
    EXPECT_FALSE(log->ExportJsonLines(file));
    EXPECT_TRUE(capture.Has(spdlog::level::err, "cannot export", file.string())) << capture.Text();
  }
  EXPECT_TRUE(fs::is_directory(folder / "a-folder"));
  EXPECT_EQ(fs::status(folder / "a-pipe").type(), fs::file_type::fifo);
  EXPECT_TRUE(fs::is_symlink(folder / "a-link"));
  EXPECT_EQ(FileBytes(folder / "plain-file"), "kept");
  EXPECT_EQ(PartialExports(folder), 0) << "a temporary file was left behind";
  EXPECT_EQ(log->Count(), 1u);
}

TYPED_TEST_P(RecordLogContract, ExportOntoAFullDiskAnswersFalseAndKeepsTheEarlierFile) {
  struct FullDiskCase {
    const char* name;
    int records;
    rlim_t room;  // bytes the disk takes before it is full
  };
  // Writes are buffered: a small export fails only when the file is closed.
  const FullDiskCase cases[] = {{"fails while writing", 100, 900}, {"fails on closing", 1, 50}};
  for (const FullDiskCase& fullDisk : cases) {
    SCOPED_TRACE(fullDisk.name);
    std::unique_ptr<RecordLog> log = this->maker_.Create();
    for (int round = 0; round < fullDisk.records; ++round) {
      log->Append(RoundRecord(round));
    }
    const std::filesystem::path file = this->folder_.Path() / "full-disk.jsonl";
    std::ofstream(file) << "an earlier export\n";
    const platform::testing::LogCapture capture;
    {
      const platform::testing::FileSizeCap diskFull(fullDisk.room);
      EXPECT_FALSE(log->ExportJsonLines(file));
    }
    EXPECT_TRUE(capture.Has(spdlog::level::err, "cannot export", file.string())) << capture.Text();
    EXPECT_EQ(FileBytes(file), "an earlier export\n");
    EXPECT_EQ(PartialExports(this->folder_.Path()), 0) << "a partial export was left behind";
  }
}

REGISTER_TYPED_TEST_SUITE_P(RecordLogContract, KeepsRecordsInAppendOrder,
                            RefusesRecordsHoldingALineBreak, ClearEmptiesTheLog,
                            FailedExportAnswersFalseLogsAndLeavesNoFile,
                            ExportOntoAFullDiskAnswersFalseAndKeepsTheEarlierFile);

}  // namespace engine::testing

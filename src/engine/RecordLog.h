// An append-only log of text records, each one compact JSON object on a single line, such as
// the history of everything a game settled. Owned by whoever assembles the program and lent to
// the code that appends or reads records. It never throws: a record that would break the
// JSON-lines export is refused and logged, and a failed export answers false and changes
// nothing.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string_view>

namespace engine {

class RecordLog {
 public:
  using Visitor = std::function<void(std::string_view record)>;

  virtual ~RecordLog() = default;

  // Refuses (and logs) a record holding '\n' or '\r': it would be split in the export.
  void Append(std::string_view record);
  virtual std::size_t Count() const = 0;
  // In append order. `visit` must not change the log.
  void ForEach(const Visitor& visit) const;
  // Writes every record followed by '\n' to a new file beside `file`, then renames it over
  // `file`; a record that is not one line of JSON is written as one. Refuses a `file` that
  // exists and is not a regular file. False (logged) when the export cannot be completed; `file`
  // is then left as it was and nothing else stays behind.
  bool ExportJsonLines(const std::filesystem::path& file) const;
  virtual void Clear() = 0;
  // False when nothing will ever read the records (a simulation without a history file), so
  // writers may skip composing them.
  virtual bool Wanted() const { return true; }

  // The entry of the round in play, rewritten as the round goes; the next Append drops it. A
  // log that outlives the process appends one left behind as an entry of its own when it next
  // opens, so a round cut short by the end of the process is still on the record. Refuses (and
  // logs) a record holding a line break, as Append does.
  void SetOpenRecord(std::string_view record);
  // No round is in play any more, and none was cut short.
  virtual void DropOpenRecord() {}
  // False when open records are dropped (nothing outlives the process), so writers may skip
  // composing them.
  virtual bool KeepsOpenRecord() const { return false; }
  // As PreferenceStore::HoldWrites: a log on the preferences' file saves its records in the
  // same transaction as the values written during the hold.
  virtual void HoldWrites() {}
  virtual void ReleaseWrites() {}

 protected:
  RecordLog() = default;
  RecordLog(const RecordLog&) = default;
  RecordLog& operator=(const RecordLog&) = default;

 private:
  // Keeps a record already known to fit on one line.
  virtual void Keep(std::string_view record) = 0;
  virtual void KeepOpen(std::string_view /*record*/) {}
  // Visits every record in append order; false when not all of them could be read, which the
  // implementation has logged.
  virtual bool Visit(const Visitor& visit) const = 0;
};

}  // namespace engine

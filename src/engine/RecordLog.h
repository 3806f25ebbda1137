// An append-only log of text records, each one compact JSON object on a single line, such as
// the history of everything a game settled. Owned by whoever assembles the program and lent to
// the code that appends or reads records. It never throws: a record that would break the
// JSON-lines export is refused and logged, and a failed export answers false.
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
  // Writes every record followed by '\n' to `file`, replacing it. False (logged) when the file
  // cannot be written or a record cannot be read; no partial export is left behind then.
  bool ExportJsonLines(const std::filesystem::path& file) const;
  virtual void Clear() = 0;
  // False when nothing will ever read the records (a simulation without a history file), so
  // writers may skip composing them.
  virtual bool Wanted() const { return true; }

 protected:
  RecordLog() = default;
  RecordLog(const RecordLog&) = default;
  RecordLog& operator=(const RecordLog&) = default;

 private:
  // Keeps a record already known to fit on one line.
  virtual void Keep(std::string_view record) = 0;
  // Visits every record in append order; false when not all of them could be read, which the
  // implementation has logged.
  virtual bool Visit(const Visitor& visit) const = 0;
};

}  // namespace engine

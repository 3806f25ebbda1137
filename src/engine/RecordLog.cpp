#include "engine/RecordLog.h"

#include "engine/Log.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <system_error>

namespace engine {
namespace {

// Two memchr scans: the simulator appends hundreds of thousands of records a second, and
// find_first_of compares every byte against each character of the set.
bool HasLineBreak(std::string_view record) {
  return record.find('\n') != std::string_view::npos || record.find('\r') != std::string_view::npos;
}

std::error_code LastSystemError() { return {errno, std::generic_category()}; }

bool WriteLine(std::FILE* output, std::string_view record) {
  return std::fwrite(record.data(), 1, record.size(), output) == record.size() &&
         std::fputc('\n', output) != EOF;
}

}  // namespace

void RecordLog::Append(std::string_view record) {
  if (HasLineBreak(record)) {
    Log().error(
        "Record log: refusing a record of {} bytes holding a line break; it would split in the "
        "JSON-lines export",
        record.size());
    return;
  }
  Keep(record);
}

void RecordLog::ForEach(const Visitor& visit) const { Visit(visit); }

bool RecordLog::ExportJsonLines(const std::filesystem::path& file) const {
  std::FILE* output = std::fopen(file.c_str(), "wb");
  if (output == nullptr) {
    Log().error("Record log: cannot export to {}: {}", file.string(), LastSystemError().message());
    return false;
  }
  std::optional<std::error_code> writeError;
  const bool complete = Visit([&](std::string_view record) {
    if (!writeError && !WriteLine(output, record)) {
      writeError = LastSystemError();
    }
  });
  // Closing flushes the buffered tail, so a full disk may only show here.
  if (std::fclose(output) != 0 && !writeError) {
    writeError = LastSystemError();
  }
  if (complete && !writeError) {
    return true;
  }
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  Log().error("Record log: cannot export to {}: {}; the partial file was removed", file.string(),
              writeError ? writeError->message() : "not every record could be read");
  return false;
}

}  // namespace engine

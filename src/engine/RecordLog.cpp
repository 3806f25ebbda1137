#include "engine/RecordLog.h"

#include "engine/Log.h"

#include <stdlib.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {
namespace {

// Two memchr scans: the simulator appends hundreds of thousands of records a second, and
// find_first_of compares every byte against each character of the set.
bool HasLineBreak(std::string_view record) {
  return record.find('\n') != std::string_view::npos || record.find('\r') != std::string_view::npos;
}

bool FitsOneLine(std::string_view record) {
  if (!HasLineBreak(record)) {
    return true;
  }
  Log().error(
      "Record log: refusing a record of {} bytes holding a line break; it would split in the "
      "JSON-lines export",
      record.size());
  return false;
}

std::error_code LastSystemError() { return {errno, std::generic_category()}; }

bool WriteLine(std::FILE* output, std::string_view record) {
  return std::fwrite(record.data(), 1, record.size(), output) == record.size() &&
         std::fputc('\n', output) != EOF;
}

// Nothing for a target the export may write: a path that does not exist yet or a regular file
// (not a link, so a rename cannot replace something else); else why not.
std::optional<std::string> ExportTargetProblem(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::symlink_status(file, error);
  if (status.type() == std::filesystem::file_type::not_found) {
    return std::nullopt;
  }
  if (error) {
    return error.message();
  }
  if (status.type() != std::filesystem::file_type::regular) {
    return "it exists and is not a regular file";
  }
  return std::nullopt;
}

bool DiscardExport(const std::filesystem::path& file, const std::string& temporary,
                   const std::string& reason) {
  std::error_code ignored;
  std::filesystem::remove(temporary, ignored);
  Log().error("Record log: cannot export to {}: {}; it was left as it was", file.string(), reason);
  return false;
}

// A stored row is one line of JSON as the game writes it; anything else (a row put there by
// hand, a torn edit) is written as one JSON line all the same: valid JSON re-written compactly,
// other text as a JSON string, so a line break in a row never splits the export.
std::string OneJsonLine(std::string_view record) {
  if (!HasLineBreak(record)) {
    return std::string(record);
  }
  using Json = nlohmann::ordered_json;
  Json parsed = Json::parse(record, nullptr, false);
  if (parsed.is_discarded()) {
    parsed = std::string(record);
  }
  return parsed.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

void RecordLog::Append(std::string_view record) {
  if (FitsOneLine(record)) {
    Keep(record);
  }
}

void RecordLog::SetOpenRecord(std::string_view record) {
  if (FitsOneLine(record)) {
    KeepOpen(record);
  }
}

void RecordLog::ForEach(const Visitor& visit) const { Visit(visit); }

bool RecordLog::ExportJsonLines(const std::filesystem::path& file) const {
  if (const std::optional<std::string> refusal = ExportTargetProblem(file)) {
    Log().error("Record log: cannot export to {}: {}", file.string(), *refusal);
    return false;
  }
  // Written beside the target and renamed over it when complete, so the target is either as it
  // was or the whole export, and only the file made here is ever removed.
  std::string temporary = file.string() + ".partial-XXXXXX";
  const int descriptor = mkstemp(temporary.data());
  if (descriptor < 0) {
    Log().error("Record log: cannot export to {}: {}", file.string(), LastSystemError().message());
    return false;
  }
  std::FILE* output = fdopen(descriptor, "wb");
  if (output == nullptr) {
    close(descriptor);
    return DiscardExport(file, temporary, LastSystemError().message());
  }
  std::optional<std::error_code> writeError;
  const bool complete = Visit([&](std::string_view record) {
    if (!writeError && !WriteLine(output, OneJsonLine(record))) {
      writeError = LastSystemError();
    }
  });
  // Flushing and syncing may be where a full disk shows first.
  if (!writeError && (std::fflush(output) != 0 || fsync(fileno(output)) != 0)) {
    writeError = LastSystemError();
  }
  if (std::fclose(output) != 0 && !writeError) {
    writeError = LastSystemError();
  }
  if (!complete || writeError) {
    return DiscardExport(file, temporary,
                         writeError ? writeError->message() : "not every record could be read");
  }
  std::error_code renamed;
  std::filesystem::rename(temporary, file, renamed);
  if (renamed) {
    return DiscardExport(file, temporary, renamed.message());
  }
  return true;
}

}  // namespace engine

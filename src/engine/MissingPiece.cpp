#include "engine/MissingPiece.h"

#include "engine/Log.h"
#include "engine/PerEngine.h"

#include <fmt/format.h>

#include <set>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {
namespace {

using Place = std::pair<std::string, unsigned>;  // file and line

// The places that already reported a missing piece, so a piece missing in a busy path is
// reported once rather than every frame.
const PerEngine<std::set<Place>> kReportedPlaces;

// The place from the source folder on, as the project names its files.
std::string_view SourceFile(const CodePlace& where) {
  const std::string_view file = where.file;
  const std::size_t from = file.rfind("src/");
  return from == std::string_view::npos ? file : file.substr(from);
}

std::string Describe(std::string_view what, const CodePlace& where) {
  return fmt::format("{} is missing ({}:{}, {})", what, SourceFile(where), where.line,
                     where.function);
}

}  // namespace

void ReportMissingPiece(std::string_view what, const CodePlace& where) {
  if (kReportedPlaces->emplace(where.file, where.line).second) {
    Log().warn("{}", Describe(what, where));
  }
}

void ThrowMissingPiece(std::string_view what, const CodePlace& where) {
  throw std::logic_error(Describe(what, where));
}

}  // namespace engine

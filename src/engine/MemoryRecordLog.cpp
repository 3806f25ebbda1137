/*
 * Keeps records in a vector and visits them oldest first; reading memory cannot fail, so Visit
 * reports success.
 */
#include "engine/MemoryRecordLog.h"

namespace engine {

std::size_t MemoryRecordLog::Count() const { return records_.size(); }

void MemoryRecordLog::Clear() { records_.clear(); }

void MemoryRecordLog::Keep(std::string_view record) { records_.emplace_back(record); }

bool MemoryRecordLog::Visit(const Visitor& visit) const {
  // The visitor must not append or clear, which would invalidate this loop.
  for (const std::string& record : records_) {
    visit(record);
  }
  return true;
}

}  // namespace engine

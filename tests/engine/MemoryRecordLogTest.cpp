#include "engine/MemoryRecordLog.h"

#include "engine/RecordLogContract.h"

namespace engine::testing {
namespace {

struct MemoryLogMaker {
  std::unique_ptr<RecordLog> Create() { return std::make_unique<MemoryRecordLog>(); }
  // Nothing outlives the process, so the second check of each case sees the same log.
  std::unique_ptr<RecordLog> Reopen(std::unique_ptr<RecordLog> log) { return log; }
};

INSTANTIATE_TYPED_TEST_SUITE_P(MemoryRecordLog, RecordLogContract, MemoryLogMaker);

}  // namespace
}  // namespace engine::testing

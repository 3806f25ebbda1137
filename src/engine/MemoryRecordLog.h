// A record log held in memory only: the log of tests and the headless simulator, which appends
// hundreds of thousands of records a second, so an append is one string copy. Owned by its
// user; it never touches a file except when asked to export.
#pragma once

#include "engine/RecordLog.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class MemoryRecordLog final : public RecordLog {
 public:
  std::size_t Count() const override;
  void Clear() override;

 private:
  void Keep(std::string_view record) override;
  bool Visit(const Visitor& visit) const override;

  std::vector<std::string> records_;  // in append order
};

}  // namespace engine

// The table's record log during a simulation: every settled round goes straight to a line
// sink (if any) and is counted; nothing is kept in memory. Without a sink the table is told
// that nobody reads its records.
#pragma once

#include "engine/Log.h"
#include "engine/RecordLog.h"

#include <functional>
#include <string_view>

namespace sim {

// Where settled rounds and grants go, one JSON object per line; may be empty.
using LineSink = std::function<void(std::string_view line)>;

class LineRecordLog final : public engine::RecordLog {
 public:
  explicit LineRecordLog(LineSink& sink) : sink_(sink) {}
  std::size_t Count() const override { return count_; }
  void Clear() override { count_ = 0; }
  bool Wanted() const override { return static_cast<bool>(sink_); }

 private:
  void Keep(std::string_view record) override {
    ++count_;
    if (sink_) {
      sink_(record);
    }
  }
  bool Visit(const Visitor& /*visit*/) const override {
    engine::Log().warn("a simulation keeps no rounds to read back");
    return false;
  }

  LineSink& sink_;
  std::size_t count_ = 0;
};

}  // namespace sim

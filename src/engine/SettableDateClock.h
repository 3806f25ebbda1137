// A calendar that shows whatever date it was last set to: for tests and for the simulator,
// which decide which day it is instead of reading the device's clock. Owned by the engine
// once given to it; the giver may keep a pointer to move the date.
#pragma once

#include "engine/DateClock.h"

#include <chrono>

namespace engine {

class SettableDateClock final : public DateClock {
 public:
  explicit SettableDateClock(std::chrono::year_month_day today) : today_(today) {}

  std::chrono::year_month_day Today() const override { return today_; }
  void Set(std::chrono::year_month_day today) { today_ = today; }

 private:
  std::chrono::year_month_day today_;
};

}  // namespace engine

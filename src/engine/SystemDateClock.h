// The date of the device's own clock in its local time zone: what the engine uses unless
// it is given another clock. Reads the wall clock, so tests use SettableDateClock instead.
#pragma once

#include "engine/DateClock.h"

#include <chrono>

namespace engine {

class SystemDateClock final : public DateClock {
 public:
  std::chrono::year_month_day Today() const override;

  // The local calendar date at an instant, in the time zone the process runs in (TZ).
  static std::chrono::year_month_day LocalDateAt(std::chrono::system_clock::time_point instant);
};

}  // namespace engine

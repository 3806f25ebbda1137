// Where the game learns today's calendar date (the lobby's daily bonus counts days). The
// engine owns one and gives the system's local date unless a program or a test sets
// another, so nothing in the game reads the wall clock itself and tests choose their days.
#pragma once

#include <chrono>

namespace engine {

class DateClock {
 public:
  virtual ~DateClock() = default;
  // Today's date in the player's local time.
  virtual std::chrono::year_month_day Today() const = 0;
};

}  // namespace engine

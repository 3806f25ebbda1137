/*
 * Checks that an instant becomes the calendar date of the process's own time zone, with instants
 * chosen so that the zone moves them across a leap day or a year's end. A scoped helper sets the
 * zone for each row and puts the old one back.
 */
#include "engine/SystemDateClock.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <optional>
#include <string>

namespace engine::testing {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// Puts the process in a chosen time zone (POSIX TZ rules need no zone files) for one scope.
class TimeZone {
 public:
  explicit TimeZone(const char* rule) {
    // The value is copied because the pointer from getenv may no longer be valid after setenv.
    if (const char* saved = getenv("TZ"); saved != nullptr) {
      saved_ = saved;
    }
    setenv("TZ", rule, 1);
    tzset();
  }
  ~TimeZone() {
    // No saved value means TZ was not set at all, which differs from an empty one, so the variable
    // is removed.
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  // A copy would restore the zone a second time, possibly over a newer setting.
  TimeZone(const TimeZone&) = delete;
  TimeZone& operator=(const TimeZone&) = delete;

 private:
  std::optional<std::string> saved_;
};

TEST(SystemDateClockTest, TheDateIsTheLocalOneOfTheProcessTimeZone) {
  struct ZoneCase {
    const char* rule;
    sys_seconds instant;
    year_month_day expected;
  };
  const sys_seconds earlyFirstOfMarch = sys_days{2024y / March / 1} + 3h;
  const sys_seconds noonNewYearsEve = sys_days{2023y / December / 31} + 12h;
  const ZoneCase cases[] = {
      {"UTC0", earlyFirstOfMarch, 2024y / March / 1},
      {"EST5", earlyFirstOfMarch, 2024y / February / 29},  // 22:00 the evening before
      {"UTC0", noonNewYearsEve, 2023y / December / 31},
      {"<+14>-14", noonNewYearsEve, 2024y / January / 1},  // already past midnight
  };
  // POSIX rules count hours west of Greenwich as positive: EST5 is five hours behind UTC, while
  // <+14>-14 is fourteen ahead and turns noon into 02:00 the next day.
  for (const ZoneCase& c : cases) {
    SCOPED_TRACE(c.rule);
    const TimeZone zone(c.rule);
    EXPECT_EQ(SystemDateClock::LocalDateAt(c.instant), c.expected);
  }
}

}  // namespace
}  // namespace engine::testing

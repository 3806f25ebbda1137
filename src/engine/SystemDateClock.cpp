#include "engine/SystemDateClock.h"

#include <ctime>

namespace engine {

std::chrono::year_month_day SystemDateClock::Today() const {
  return LocalDateAt(std::chrono::system_clock::now());
}

std::chrono::year_month_day SystemDateClock::LocalDateAt(
    std::chrono::system_clock::time_point instant) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(instant);
  std::tm local{};
  // localtime_r rather than localtime: no shared buffer, and it honours TZ as set now.
  localtime_r(&seconds, &local);
  return std::chrono::year{local.tm_year + 1900} /
         std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)} /
         std::chrono::day{static_cast<unsigned>(local.tm_mday)};
}

}  // namespace engine

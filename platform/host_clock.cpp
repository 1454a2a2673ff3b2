// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host_clock.h"

#include <chrono>
#include <ctime>

namespace platform {

// Reads the steady clock for measuring intervals and the system clock, through local time, for the
// time of day and the date.
double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double localTimeOfDay() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  double fraction = std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(t)).count();
  if (fraction < 0) fraction = 0;  // to_time_t may round up
  // 01:02:03.5 gives 3723.5. This is the reading of the wall clock, not the time elapsed since
  // midnight, so it can jump when the clocks change.
  return tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec + fraction;
}

Date localDate() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm_year counts from 1900 and tm_mon from 0.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

}  // namespace platform

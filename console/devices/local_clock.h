// SPDX-License-Identifier: GPL-3.0-or-later
// The time of day from the machine's clock, in the local time zone, as every device that runs
// in real time tells it: the date, and the seconds since midnight with their fraction.
#pragma once

#include <algorithm>
#include <chrono>
#include <ctime>

#include "console/devices/device.h"

namespace zorvan {

inline ClockReading LocalClockReading() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t whole = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&whole, &local);
  const double fraction =
      std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(whole)).count();
  ClockReading reading;
  reading.year = local.tm_year + 1900;
  reading.month = local.tm_mon + 1;
  reading.day = local.tm_mday;
  // Never a whole second more than the clock says, however the fraction was rounded.
  reading.seconds =
      local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec + std::clamp(fraction, 0.0, 0.999999);
  return reading;
}

}  // namespace zorvan

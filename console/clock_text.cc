// SPDX-License-Identifier: GPL-3.0-or-later
// The clock calls: the date and time of day as texts, and the seconds since midnight to the
// tick of the system clock (18.2 a second).
#include <cmath>
#include <cstdio>

#include "console/console.h"

namespace zorvan {

namespace {

constexpr double kTicksPerSecond = 18.2;

}  // namespace

std::string Console::DateText() {
  ClockReading now = device_.Now();
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", now.month % 100, now.day % 100,
                now.year % 10000);
  return text;
}

std::string Console::TimeText() {
  ClockReading now = device_.Now();
  int seconds = static_cast<int>(std::floor(now.seconds)) % 86400;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

float Console::TimerSeconds() {
  ClockReading now = device_.Now();
  double ticks = std::floor(now.seconds * kTicksPerSecond + 1e-9);
  return static_cast<float>(ticks / kTicksPerSecond);
}

}  // namespace zorvan

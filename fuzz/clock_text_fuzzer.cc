// SPDX-License-Identifier: GPL-3.0-or-later
// Any text given as the clock's start is a real moment or nothing, and the clock reads from it
// a real date.
#include <chrono>
#include <cstdlib>
#include <string_view>

#include "console/devices/headless/virtual_clock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto start = zorvan::ParseClockText(text);
  if (!start) return 0;
  zorvan::VirtualClock clock(*start);
  for (int i = 0; i < 1000; ++i) clock.Tick();
  const zorvan::ClockReading now = clock.Now();
  const std::chrono::year_month_day date{std::chrono::year(now.year), std::chrono::month(now.month),
                                         std::chrono::day(now.day)};
  if (!date.ok() || now.seconds < 0 || now.seconds >= 86400) std::abort();
  return 0;
}

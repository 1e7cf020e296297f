// SPDX-License-Identifier: GPL-3.0-or-later
// The headless console's clock: it starts at a given moment and moves one tick (1/18.2 s) each
// time the device is asked for a key, so that a run is the same every time it is made.
#pragma once

#include <optional>
#include <string_view>

#include "console/devices/device.h"

namespace zorvan {

inline constexpr double kTicksPerSecond = 18.2;

struct ClockStart {
  int year = 2000;
  int month = 1;
  int day = 1;
  int seconds = 12 * 3600;  // since midnight
  bool operator==(const ClockStart&) const = default;
};

// YYYY-MM-DDTHH:MM:SS, a real date (years 1 to 9999) and time; nothing otherwise.
std::optional<ClockStart> ParseClockText(std::string_view text);

class VirtualClock {
 public:
  explicit VirtualClock(ClockStart start) : start_(start) {}

  void Tick() { ++ticks_; }
  long long ticks() const { return ticks_; }
  // The moment start + ticks / 18.2 s, the date moving on at midnight.
  ClockReading Now() const;

 private:
  ClockStart start_;
  long long ticks_ = 0;
};

}  // namespace zorvan

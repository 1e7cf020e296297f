#include "console/devices/headless/virtual_clock.h"

#include <chrono>
#include <cmath>

namespace zorvan {
namespace {

// The number of exactly `width` digits at text[pos], or nothing.
std::optional<int> Digits(std::string_view text, std::size_t pos, std::size_t width) {
  if (pos + width > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = pos; i < pos + width; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::optional<ClockStart> ParseClockText(std::string_view text) {
  // YYYY-MM-DDTHH:MM:SS
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':') {
    return std::nullopt;
  }
  const auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
  const auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2);
  const auto second = Digits(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(*month),
                                         std::chrono::day(*day)};
  if (*year < 1 || !date.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
  return ClockStart{*year, *month, *day, *hour * 3600 + *minute * 60 + *second};
}

ClockReading VirtualClock::Now() const {
  const double elapsed = static_cast<double>(ticks_) / kTicksPerSecond;
  const double since_start_midnight = start_.seconds + elapsed;
  const double days = std::floor(since_start_midnight / 86400.0);
  const std::chrono::sys_days start_day{
      std::chrono::year_month_day{std::chrono::year(start_.year), std::chrono::month(start_.month),
                                  std::chrono::day(start_.day)}};
  const std::chrono::year_month_day today{start_day +
                                          std::chrono::days(static_cast<long long>(days))};
  ClockReading reading;
  reading.year = static_cast<int>(today.year());
  reading.month = static_cast<int>(static_cast<unsigned>(today.month()));
  reading.day = static_cast<int>(static_cast<unsigned>(today.day()));
  reading.seconds = since_start_midnight - days * 86400.0;
  return reading;
}

}  // namespace zorvan

// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/headless/virtual_clock.h"

#include <chrono>

namespace zorvan {
namespace {

// The number of exactly `width` digits at text[pos], or nothing.
std::optional<int> Digits(std::string_view text, std::size_t pos, std::size_t width) {
  // Checked before the loop, so that no index passes the end of the text.
  if (pos + width > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = pos; i < pos + width; ++i) {
    // Signs and spaces are refused too, so "+5" is not a number here.
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

// The length and separators are checked first, which fixes where each field stands for the calls
// to Digits.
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
  // ok() refuses days the month lacks, such as 2001-02-29. Hour 24 and second 60 are refused as
  // well.
  if (*year < 1 || !date.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
  // 12:30:15 becomes 43200 + 1800 + 15 = 45015 seconds.
  return ClockStart{*year, *month, *day, *hour * 3600 + *minute * 60 + *second};
}

// Works out the moment afresh from the start and the tick count, so no rounding builds up over a
// long run.
ClockReading VirtualClock::Now() const {
  // A tick is 10/182 = 5/91 s: time is counted in 91ths of a second, so that whole seconds and
  // midnight fall exactly where they should.
  constexpr long long kParts = 91;
  constexpr long long kPartsPerDay = 86400 * kParts;
  // 91 ticks add 455 parts, exactly 5 seconds. From 23:59:59, 18 ticks add 90 parts and stay in
  // the day; the 19th makes 95, which is 4 parts past midnight.
  const long long parts = start_.seconds * kParts + ticks_ * 5;
  const long long days = parts / kPartsPerDay;
  const std::chrono::sys_days start_day{
      std::chrono::year_month_day{std::chrono::year(start_.year), std::chrono::month(start_.month),
                                  std::chrono::day(start_.day)}};
  // Adding to a count of days carries over month ends and leap days.
  const std::chrono::year_month_day today{start_day + std::chrono::days(days)};
  ClockReading reading;
  reading.year = static_cast<int>(today.year());
  reading.month = static_cast<int>(static_cast<unsigned>(today.month()));
  reading.day = static_cast<int>(static_cast<unsigned>(today.day()));
  // Only the remainder within the day becomes a double, so it stays below 86400.
  reading.seconds = static_cast<double>(parts % kPartsPerDay) / kParts;
  return reading;
}

}  // namespace zorvan

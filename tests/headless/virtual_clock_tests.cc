// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/headless/virtual_clock.h"

#include <gtest/gtest.h>

namespace zorvan {
namespace {

// Checks how a start time is read from text and how ticks move the clock on from it. A start is a
// year, month, day and seconds since midnight, so 12:00:00 is 43200.
TEST(ClockText, ReadsRealDatesAndTimesOnly) {
  EXPECT_EQ(ParseClockText("2000-01-01T12:00:00"), (ClockStart{2000, 1, 1, 43200}));
  EXPECT_EQ(ParseClockText("2024-02-29T23:59:59"), (ClockStart{2024, 2, 29, 86399}));
  EXPECT_EQ(ParseClockText("0001-01-01T00:00:00"), (ClockStart{1, 1, 1, 0}));
  // Each field has a fixed width and nothing may follow the seconds. 1900 is no leap year, as it
  // divides by 100 but not by 400.
  for (const char* bad :
       {"", "2000-01-01", "2000-01-01 12:00:00", "2000-1-01T12:00:00", "2000-01-01T12:00:00Z",
        "2023-02-29T12:00:00", "1900-02-29T12:00:00", "2000-13-01T12:00:00", "2000-00-10T12:00:00",
        "2000-04-31T12:00:00", "2000-01-01T24:00:00", "2000-01-01T12:60:00", "2000-01-01T12:00:60",
        "0000-01-01T12:00:00", "+200-01-01T12:00:00", "2000-01-01T1a:00:00"}) {
    EXPECT_FALSE(ParseClockText(bad)) << bad;
  }
}

TEST(VirtualClock, MovesOneTickOfOneEighteenPointTwoSeconds) {
  VirtualClock clock(ClockStart{2000, 1, 1, 43200});
  EXPECT_EQ(clock.Now().seconds, 43200);
  // 182 ticks / 18.2 = 10 seconds.
  for (int i = 0; i < 182; ++i) clock.Tick();
  EXPECT_EQ(clock.ticks(), 182);
  EXPECT_DOUBLE_EQ(clock.Now().seconds, 43210);
  EXPECT_EQ(clock.Now().day, 1);
}

TEST(VirtualClock, TurnsTheDateAtMidnight) {
  struct Case {
    ClockStart start;
    int ticks;
    ClockReading expected;
  };
  // One second before midnight, 18 ticks (0.989 s) would stay in the old day; the 19th makes 1.044
  // s and leaves 0.044 s of the new one. A full day is 86400 * 18.2 = 1572480 ticks.
  const Case cases[] = {
      {{1999, 12, 31, 86399}, 19, {2000, 1, 1, 19 / 18.2 - 1}},
      {{2024, 2, 28, 86399}, 19, {2024, 2, 29, 19 / 18.2 - 1}},
      {{2023, 2, 28, 86399}, 19, {2023, 3, 1, 19 / 18.2 - 1}},
      {{2000, 1, 1, 0}, 2 * 1572480, {2000, 1, 3, 0}},  // two days of ticks
  };
  for (const auto& test : cases) {
    VirtualClock clock(test.start);
    for (int i = 0; i < test.ticks; ++i) clock.Tick();
    const ClockReading now = clock.Now();
    EXPECT_EQ(now.year, test.expected.year);
    EXPECT_EQ(now.month, test.expected.month);
    EXPECT_EQ(now.day, test.expected.day);
    EXPECT_NEAR(now.seconds, test.expected.seconds, 1e-6);
  }
}

}  // namespace
}  // namespace zorvan

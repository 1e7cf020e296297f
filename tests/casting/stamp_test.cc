// SPDX-License-Identifier: GPL-3.0-or-later
#include "casting/stamp.h"

#include <gtest/gtest.h>

namespace zorvan {
namespace {

// Feeds month-first dates and 24-hour times to CastStampOf and compares the whole French stamp,
// its leading space included.
struct StampCase {
  const char* date;
  const char* time;
  const char* stamp;
};

TEST(CastStamp, DayMonthYearThenHoursAndMinutesWithoutLeadingZeros) {
  // Hours 0 and 1 take the singular "heure", 2 and above the plural. Seconds are dropped, not
  // rounded: 01:09:59 stays at 9 minutes.
  const StampCase cases[] = {
      {"03-14-2004", "09:05:41", " Le 14-03-04, 9 heures 5'"},
      {"03-14-2004", "00:00:00", " Le 14-03-04, 0 heure 0'"},
      {"03-14-2004", "01:09:59", " Le 14-03-04, 1 heure 9'"},
      {"03-14-2004", "02:10:00", " Le 14-03-04, 2 heures 10'"},
      {"12-31-1999", "23:59:59", " Le 31-12-99, 23 heures 59'"},
      {"01-01-2000", "10:01:00", " Le 01-01-00, 10 heures 1'"},
  };
  for (const StampCase& c : cases) {
    EXPECT_EQ(CastStampOf(c.date, c.time), c.stamp) << c.date << " " << c.time;
  }
}

}  // namespace
}  // namespace zorvan

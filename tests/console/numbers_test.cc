// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "console/numbers.h"

namespace zorvan {
namespace {

// Checks both directions between a float and the console's text for it. NumberToText is held to
// exact strings, including the leading blank that stands in for a plus sign, and TextToNumber to
// exact values, including texts with no number in them. The first table also uses TextToNumber to
// obtain its two infinities.
TEST(NumbersTest, NumberToTextIsTheConsoleFormat) {
  struct Case {
    float x;
    const char* text;
  };
  // At most seven significant digits are shown, with no zero before the point. 1234567 still fits
  // as it is, 10000000 needs an eighth digit and turns to an exponent, and 12345678 is rounded to
  // 1.234568E+07.
  for (const Case& c : std::vector<Case>{{0, " 0"},
                                         {12, " 12"},
                                         {-3, "-3"},
                                         {0.5f, " .5"},
                                         {-0.25f, "-.25"},
                                         {1.0f / 3, " .3333333"},
                                         {2.0f / 3, " .6666667"},
                                         {19, " 19"},
                                         {1234567, " 1234567"},
                                         {10000000, " 1E+07"},
                                         {12345678, " 1.234568E+07"},
                                         {0.001f, " .001"},
                                         {1e-9f, " 1E-09"},
                                         {3.5f, " 3.5"},
                                         // Past the largest real: read from a text, not a
                                         // data file (which turns it down).
                                         {TextToNumber("1E+39"), " Inf"},
                                         {TextToNumber("-1E+39"), "-Inf"}}) {
    EXPECT_EQ(NumberToText(c.x), c.text) << c.x;
  }
}

TEST(NumbersTest, TextToNumberReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    float x;
  };
  // Leading blanks are skipped and reading stops at the first character that cannot continue the
  // number. In "2e" the exponent has no digits, so the 2 alone counts. A text without a number
  // gives 0, not an error.
  for (const Case& c : std::vector<Case>{{"05", 5},
                                         {"  42abc", 42},
                                         {"-3.5", -3.5f},
                                         {".5", 0.5f},
                                         {"1E3", 1000},
                                         {"2e", 2},
                                         {"abc", 0},
                                         {"", 0},
                                         {"-", 0},
                                         {" 12 ", 12}}) {
    EXPECT_EQ(TextToNumber(c.text), c.x) << c.text;
  }
}

}  // namespace
}  // namespace zorvan

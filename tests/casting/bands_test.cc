// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "casting/line_generation.h"

namespace zorvan {
namespace {

struct DrawCase {
  float r;
  char codes[4];  // options 0, 1, 2, 3
};

// Each threshold and the float just below it: a draw equal to a threshold takes the band
// above it.
TEST(LineCodes, DrawsAtAndJustBelowEachThresholdForTheFourMethods) {
  auto below = [](float x) { return std::nextafter(x, 0.0f); };
  const DrawCase cases[] = {
      {0.0f, {'O', '0', 'O', '0'}},  {below(0.06f), {'O', '0', 'O', '0'}},
      {0.06f, {'O', '0', '0', 'O'}}, {below(0.25f), {'O', '0', '0', 'O'}},
      {0.25f, {'0', 'O', '0', 'O'}}, {below(0.5f), {'0', 'O', '0', 'O'}},
      {0.5f, {'1', 'I', '1', 'I'}},  {below(0.75f), {'1', 'I', '1', 'I'}},
      {0.75f, {'I', '1', '1', 'I'}}, {below(0.81f), {'I', '1', '1', 'I'}},
      {0.81f, {'I', '1', 'I', '1'}}, {below(1.0f), {'I', '1', 'I', '1'}},
      {0.9f, {'I', '1', 'I', '1'}},  {0.6f, {'1', 'I', '1', 'I'}},
  };
  for (const DrawCase& c : cases) {
    for (int option = 0; option < 4; ++option) {
      EXPECT_EQ(CastCode(c.r, static_cast<CastingMethod>(option)), c.codes[option])
          << "r=" << c.r << " option " << option;
    }
  }
}

TEST(LineCodes, BandsOfTheTwoInstruments) {
  EXPECT_EQ(BandOf(0.75f, CastingMethod::kCoinsOldLines), Band::kA);
  EXPECT_EQ(BandOf(0.75f, CastingMethod::kStalksOldLines), Band::kB);
  EXPECT_EQ(BandOf(0.1f, CastingMethod::kCoinsYoungLines), Band::kD);
  EXPECT_EQ(BandOf(0.1f, CastingMethod::kStalksYoungLines), Band::kC);
  EXPECT_TRUE(IsStalksOption(CastingMethod::kStalksOldLines));
  EXPECT_FALSE(IsStalksOption(CastingMethod::kCoinsYoungLines));
  EXPECT_TRUE(IsYoungMutableOption(CastingMethod::kStalksYoungLines));
  EXPECT_FALSE(IsYoungMutableOption(CastingMethod::kStalksOldLines));
}

TEST(LineSeed, NoTwoLinesOfACastShareASeedWhateverTheTimes) {
  // Line N at any time of day, line M != N at any other: the clock standing still (keys typed
  // ahead), moving on, or crossing midnight between them.
  const float tick = 1.0f / 18.2f;
  const float times[] = {0.0f, tick, 2 * tick, 3600.0f, 43200.0f, 86399.0f, 86399.0f + 17 * tick};
  for (float n = 1; n <= 6; ++n) {
    for (float m = 1; m <= 6; ++m) {
      if (m == n) continue;
      for (float t : times) {
        for (float u : times) EXPECT_NE(LineSeed(t, n), LineSeed(u, m)) << t << " " << u;
      }
    }
  }
  EXPECT_NE(LineSeed(100.0f, 1), LineSeed(100.0f + tick, 1));
}

}  // namespace
}  // namespace zorvan

// SPDX-License-Identifier: GPL-3.0-or-later
// The chances of the four line codes per method, with the console's own generator: over a long
// run of draws from a fixed seed, and over casts seeded as the casting seeds them.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>

#include "casting/line_generation.h"
#include "console/random.h"

namespace zorvan {
namespace {

constexpr double kTicksPerSecond = 18.2;
constexpr long kTicksPerDay = 1572480;  // 86400 s of 18.2 ticks

// The timer at tick k of the day, as the console gives it.
float TimerAtTick(long k) { return static_cast<float>(static_cast<double>(k) / kTicksPerSecond); }

// Chances of "I", "1", "0", "O" for each option.
const std::array<std::array<double, 4>, 4> kChances = {{
    {0.25, 0.25, 0.25, 0.25},
    {0.25, 0.25, 0.25, 0.25},
    {0.19, 0.31, 0.44, 0.06},
    {0.31, 0.19, 0.06, 0.44},
}};

int CodeIndex(char code) {
  switch (code) {
    case 'I':
      return 0;
    case '1':
      return 1;
    case '0':
      return 2;
    default:
      return 3;
  }
}

// Counts of the four codes per option for the same draws.
struct Tally {
  std::array<std::array<long, 4>, 4> counts{};
  long draws = 0;

  void Add(float r) {
    for (int option = 0; option < 4; ++option) {
      ++counts[option][CodeIndex(CastCode(r, static_cast<CastingMethod>(option)))];
    }
    ++draws;
  }

  // Each share within tolerance of its chance.
  void ExpectChances(double tolerance, const std::string& what) const {
    for (int option = 0; option < 4; ++option) {
      for (int code = 0; code < 4; ++code) {
        const double share = static_cast<double>(counts[option][code]) / draws;
        EXPECT_NEAR(share, kChances[option][code], tolerance)
            << what << ": option " << option << ", code "
            << "I10O"[code];
      }
    }
  }
};

TEST(CastChances, DrawsFromAFixedSeedSplitAsTheMethodsSay) {
  RandomSource random;
  random.Seed(LineSeed(TimerAtTick(123456), 1));
  Tally tally;
  for (int i = 0; i < 600000; ++i) tally.Add(random.Next());
  // Five standard deviations of a share near one half over 600000 draws.
  tally.ExpectChances(0.0035, "one sequence");
}

// Casts begun at times spread over the day, one run of the program each, whose six keys are
// typed ahead: each line reseeded one tick after the one before.
TEST(CastChances, TypedAheadCastsOverTheDaySplitAsTheMethodsSay) {
  std::array<Tally, 6> per_line;
  Tally all;
  constexpr long kCasts = 100000;
  for (long cast = 0; cast < kCasts; ++cast) {
    const long start = (cast * 7919 * 2 + cast / 3) % (kTicksPerDay - 6);
    RandomSource random;
    for (int n = 1; n <= 6; ++n) {
      random.Seed(LineSeed(TimerAtTick(start + n - 1), static_cast<float>(n)));
      const float r = random.Next();
      per_line[n - 1].Add(r);
      all.Add(r);
    }
  }
  all.ExpectChances(0.005, "all lines");
  for (int n = 0; n < 6; ++n) per_line[n].ExpectChances(0.01, "line " + std::to_string(n + 1));
}

// The fault of the typed-ahead keys: lines reseeded in the same tick started from the same
// seed and drew the same. With the line number in the seed, every tick of the day starts the
// six lines from six different states of the generator.
TEST(CastChances, SixLinesReseededInOneTickStartFromSixStates) {
  long shared = 0;
  for (long k = 0; k < kTicksPerDay; ++k) {
    std::set<std::uint32_t> states;
    for (int n = 1; n <= 6; ++n) {
      RandomSource random;
      random.Seed(LineSeed(TimerAtTick(k), static_cast<float>(n)));
      states.insert(random.state());
    }
    if (states.size() != 6) ++shared;
  }
  EXPECT_EQ(shared, 0);
}

}  // namespace
}  // namespace zorvan

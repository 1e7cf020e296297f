// SPDX-License-Identifier: GPL-3.0-or-later
#include "casting/line_generation.h"

#include <cmath>

#include "console/cp437.h"
#include "console/numbers.h"
#include "console/text_helpers.h"
#include "screens/figure.h"

namespace zorvan {

namespace {

// A day and a second. With the timer (0 to 86400 s) added, the base of a seed lies from 86401 up
// to 172801, less than twice its least value: bases doubled a different number of times never
// meet.
constexpr double kSeedBase = 86401;

struct Thresholds {
  float a;  // old yang from here
  float b;  // young yang
  float c;  // young yin; below it old yin
};

constexpr Thresholds kCoins = {0.75f, 0.5f, 0.25f};
constexpr Thresholds kStalks = {0.81f, 0.5f, 0.06f};

}  // namespace

bool IsStalksOption(CastingMethod option) {
  return option == CastingMethod::kStalksOldLines || option == CastingMethod::kStalksYoungLines;
}

bool IsYoungMutableOption(CastingMethod option) {
  return option == CastingMethod::kCoinsYoungLines || option == CastingMethod::kStalksYoungLines;
}

Band BandOf(float r, CastingMethod option) {
  const Thresholds& t = IsStalksOption(option) ? kStalks : kCoins;
  if (r >= t.a) return Band::kA;
  if (r >= t.b) return Band::kB;
  if (r >= t.c) return Band::kC;
  return Band::kD;
}

char LineCodeOf(Band band, CastingMethod option) {
  const bool young = IsYoungMutableOption(option);
  switch (band) {
    case Band::kA:
      return young ? '1' : 'I';
    case Band::kB:
      return young ? 'I' : '1';
    case Band::kC:
      return young ? 'O' : '0';
    case Band::kD:
      break;
  }
  return young ? '0' : 'O';
}

char CastCode(float r, CastingMethod option) { return LineCodeOf(BandOf(r, option), option); }

double LineSeed(float timer_seconds, float line_number) {
  return std::ldexp(static_cast<double>(timer_seconds) + kSeedBase, static_cast<int>(line_number));
}

void CastLine(Console& console, CastingState& state, float line_number) {
  console.SeedRandom(LineSeed(console.TimerSeconds(), line_number));

  console.Locate(13, 25);
  console.PrintText("════► TRAIT N°"_cp437, End::kStay);
  console.PrintNumber(line_number, End::kStay);
  console.PrintText(" :", End::kNewline);

  PollKey(console);  // any key casts the line

  const std::string time = console.TimeText();
  const float seconds = TextToNumber(time.size() >= 2 ? time.substr(time.size() - 2) : time);
  const float r = console.RandomNumber(seconds);

  const char code = CastCode(r, state.CastingOption);
  state.CastLines += code;
  ShowFigureLine(console, line_number, BarOfCode(code));
}

}  // namespace zorvan

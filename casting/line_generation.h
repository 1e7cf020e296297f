// SPDX-License-Identifier: GPL-3.0-or-later
// The six lines of a cast: a draw per line, its band by the method's thresholds, and the line
// code the band stands for with old or young mutable lines.
#pragma once

#include <string>

#include "casting/casting_state.h"
#include "console/console.h"

namespace zorvan {

// A: old yang, B: young yang, C: young yin, D: old yin.
enum class Band { kA, kB, kC, kD };

// Methods 0 and 1 cast with coins, 2 and 3 with yarrow stalks.
bool IsStalksOption(CastingMethod option);
// Methods 1 and 3 make the young lines mutable; 0 and 2 the old ones.
bool IsYoungMutableOption(CastingMethod option);

// The band of a draw r in [0, 1): coins from 0.75, 0.5, 0.25; stalks from 0.81, 0.5, 0.06.
// A draw equal to a threshold takes the band above it.
Band BandOf(float r, CastingMethod option);
// "I", "1", "0", "O" for bands A to D with old mutable lines; "1", "I", "O", "0" with young.
char LineCodeOf(Band band, CastingMethod option);
char CastCode(float r, CastingMethod option);

// The seed of line N from the timer: the seconds since midnight plus a day and a second (so
// between one and two days), doubled N times. The line number moves only the seed's exponent:
// lines reseeded in one tick (keys typed ahead) keep the timer's digits but start the
// generator from different states, and no two lines of a cast share a seed at any hour.
double LineSeed(float timer_seconds, float line_number);

// Reseeds, prompts for line N, waits for a key, draws, appends the code to state.CastLines and
// draws the line on its row.
void CastLine(Console& console, CastingState& state, float line_number);

}  // namespace zorvan

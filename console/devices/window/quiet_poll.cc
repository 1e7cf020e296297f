// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/window/quiet_poll.h"

#include <algorithm>
#include <cmath>

#include "console/screen_look.h"

namespace zorvan {
namespace {

// A wake within this of a moment (the wait is rounded up to whole milliseconds) counts as that
// moment's: the next is the one after.
constexpr double kLateWakeSeconds = 0.002;

}  // namespace

double NextQuietWake(double seconds, int phase_frames, double tick_seconds) {
  if (phase_frames <= 0) return seconds + tick_seconds;
  const double phase = phase_frames / kEgaFramesPerSecond;
  const double wakes = std::max(1.0, std::floor(phase / tick_seconds) - 1);
  const double step = phase / wakes;
  return (std::floor((seconds + kLateWakeSeconds) / step) + 1) * step;
}

}  // namespace zorvan

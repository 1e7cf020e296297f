// SPDX-License-Identifier: GPL-3.0-or-later
// How every device shows the screen at a moment: the EGA's blinking, counted in frames of its
// 60 Hz display (blinking cells shown for 16 frames and hidden for 16, about 1.9 blinks a
// second; the cursor twice as fast, 8 frames on and 8 off), which screens blink at all, and
// what a frame of the screen shows at a moment.
#pragma once

#include <cstdint>

#include "console/screen.h"

namespace zorvan {

inline constexpr double kEgaFramesPerSecond = 60;
inline constexpr int kBlinkFrames = 16;
inline constexpr int kCursorFrames = 8;

struct BlinkPhase {
  bool cells_on = true;   // blinking cells shown
  bool cursor_on = true;  // the cursor shown
  bool operator==(const BlinkPhase&) const = default;
};

// The phase at seconds since the screen was first shown.
BlinkPhase BlinkPhaseAt(double seconds);
// The next moment after seconds at which the cells' phase changes, and the cursor's.
double NextCellsChange(double seconds);
double NextCursorChange(double seconds);

// True when some cell of the screen blinks: a text mode screen (the plane of pixels of the
// graphics mode does not blink), shown blinking (not steady), with a cell of the blink bit.
bool HasBlinkingCells(const Screen& screen);

// What a frame shows of the screen: which version of it, whether its blinking cells are shown
// and whether the typing cursor is. Two moments of one look show the same picture.
struct ScreenLook {
  std::uint64_t version = 0;
  bool cells_on = true;
  bool cursor_on = false;
  bool operator==(const ScreenLook&) const = default;
};

// The look of the screen at seconds since it was first shown.
ScreenLook ScreenLookAt(const Screen& screen, double seconds);

}  // namespace zorvan

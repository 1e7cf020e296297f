// SPDX-License-Identifier: GPL-3.0-or-later
// The EGA's blinking, for every device that shows pixels, counted in frames of its 60 Hz display:
// blinking cells are shown for 16 frames and hidden for 16 (about 1.9 blinks a second); the cursor
// blinks twice as fast, 8 frames on and 8 off.
#pragma once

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

}  // namespace zorvan

// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/screen_look.h"

#include <algorithm>
#include <cmath>

namespace zorvan {
namespace {

long long FrameAt(double seconds) {
  return static_cast<long long>(std::floor(seconds * kEgaFramesPerSecond));
}

double NextChange(double seconds, int frames_per_phase) {
  // The added 1 steps past the current phase even when the frame begins one: with 16 frames a
  // phase, frames 16 to 31 all give 32, about 0.533 s.
  const long long next = (FrameAt(seconds) / frames_per_phase + 1) * frames_per_phase;
  return static_cast<double>(next) / kEgaFramesPerSecond;
}

}  // namespace

BlinkPhase BlinkPhaseAt(double seconds) {
  const long long frame = FrameAt(seconds < 0 ? 0 : seconds);
  // Even phases show, odd ones hide: frame 16 hides the cells (16 / 16 = 1) but shows the cursor
  // (16 / 8 = 2).
  return {(frame / kBlinkFrames) % 2 == 0, (frame / kCursorFrames) % 2 == 0};
}

double NextCellsChange(double seconds) { return NextChange(seconds, kBlinkFrames); }
double NextCursorChange(double seconds) { return NextChange(seconds, kCursorFrames); }

bool HasBlinkingCells(const Screen& screen) {
  if (screen.mode == kGraphicsMode) return false;
  if (screen.blink == Blink::kSteady) return false;
  return std::ranges::any_of(screen.cells,
                             [](const Cell& cell) { return (cell.attr & 0x80) != 0; });
}

ScreenLook ScreenLookAt(const Screen& screen, double seconds) {
  const BlinkPhase phase = BlinkPhaseAt(seconds);
  ScreenLook look;
  look.version = screen.version;
  // Held true when nothing blinks, so that looks of an unchanged screen stay equal across cell
  // phases; cursor_on likewise stays false without typing.
  look.cells_on = !HasBlinkingCells(screen) || phase.cells_on;
  look.cursor_on = screen.typing && phase.cursor_on;
  return look;
}

}  // namespace zorvan

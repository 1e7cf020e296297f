// SPDX-License-Identifier: GPL-3.0-or-later
// When a program polling for a key, its screen unchanged, is woken: once a clock tick at the
// most. Where the window blinks, each change of phase repaints it, and a repaint costs a wakeup
// of its own (the wait for the display server to take the frame); so the phase is divided
// evenly into one wake fewer than the whole ticks it lasts, the last wake being the change
// itself. The blink keeps its moments, a key still wakes the wait at once, and the wakes and
// repaints together stay within one a clock tick.
#pragma once

namespace zorvan {

// The moment of the next wake after seconds (since the screen was first shown), for a screen
// whose blink changes phase every phase_frames frames of the display (the cells' blink or the
// typing cursor's), or 0 when nothing blinks; tick_seconds is the clock tick.
double NextQuietWake(double seconds, int phase_frames, double tick_seconds);

}  // namespace zorvan

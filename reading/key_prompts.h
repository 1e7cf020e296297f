// SPDX-License-Identifier: GPL-3.0-or-later
// The two ways a reading screen waits for its key.
#pragma once

#include "reading/reading_state.h"

namespace zorvan {

// "=> 1 TOUCHE" at row 23, column 60; any key; a cleared screen. Ends every text screen.
void WaitKeyPrompt(ReadingState& state);
// "Pressez une Touche" in the glyphs of slot 6 at the foot of a graphics screen; any key; the
// screen stays as it is.
void GlyphKeyPrompt(ReadingState& state);

}  // namespace zorvan

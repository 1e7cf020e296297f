// SPDX-License-Identifier: GPL-3.0-or-later
// The frame of ornaments around each title screen and the small animation in its middle.
#pragma once

#include "console/console.h"
#include "console/glyph_font.h"

namespace zorvan {

// Moon and sun, the two edge columns, heaven above, the band at the foot and earth below.
void DrawTitleFrame(Console& console, const GlyphFont& ornaments);

// The signs V and W in turn, ten drawings each, for at most fifty cycles; a key stops it at
// the end of the cycle in which it is read.
void RunTitleAnimation(Console& console, const GlyphFont& ornaments);

}  // namespace zorvan

// SPDX-License-Identifier: GPL-3.0-or-later
// Glyph drawing at the intro's pace: every glyph put on the screen is followed by a fixed
// pause, so that the reveals and the animation take the same time on any machine.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "console/glyph_font.h"

namespace zorvan {

// The time one glyph drawing takes: the V and W of the animation each stand for ten drawings
// (a tenth of a second), a screen's fifty cycles last ten seconds.
inline constexpr double kGlyphPauseSeconds = 0.01;

// Draws text at (x, y), stepping by (dx, dy), one glyph at a time with the pause after each;
// a blank moves on without a glyph and without a pause.
void DrawPacedGlyphs(Console& console, std::string_view text, std::int16_t x, std::int16_t y,
                     std::int16_t dx, std::int16_t dy, const GlyphFont& font);

// The same text drawn times times in a row at the same place: the drawings replace the pixels,
// so the repetition shows as a pause.
void DrawPacedGlyphs(Console& console, std::string_view text, std::int16_t x, std::int16_t y,
                     std::int16_t dx, std::int16_t dy, const GlyphFont& font, int times);

}  // namespace zorvan

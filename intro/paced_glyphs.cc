// SPDX-License-Identifier: GPL-3.0-or-later
#include "intro/paced_glyphs.h"

namespace zorvan {

// Draws text one glyph at a time so that a pause can follow each. The loop never changes x and y
// itself; it relies on DrawGlyphText to advance them.
void DrawPacedGlyphs(Console& console, std::string_view text, std::int16_t x, std::int16_t y,
                     std::int16_t dx, std::int16_t dy, const GlyphFont& font) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    DrawGlyphText(console, text.substr(i, 1), x, y, dx, dy, font);
    if (text[i] != ' ') console.Pause(kGlyphPauseSeconds);
  }
}

void DrawPacedGlyphs(Console& console, std::string_view text, std::int16_t x, std::int16_t y,
                     std::int16_t dx, std::int16_t dy, const GlyphFont& font, int times) {
  // x and y are passed by value, so each repetition starts again at the same place.
  for (int i = 0; i < times; ++i) DrawPacedGlyphs(console, text, x, y, dx, dy, font);
}

}  // namespace zorvan

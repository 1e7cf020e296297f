// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/glyph_font.h"

namespace zorvan {

// Loads glyph fonts, each image followed by the glyph table for the same font, and draws text with
// them letter by letter.
void LoadGlyphFont(Console& console, std::string_view file_name, GlyphFont& font) {
  console.LoadMemoryImage(file_name, font);
  console.LoadGlyphTable(file_name, font);
}

void LoadStartFonts(Console& console, FontSlots& fonts) {
  for (int n = 1; n <= static_cast<int>(kStartFonts.size()); ++n) {
    LoadGlyphFont(console, kStartFonts[n - 1], fonts[n]);
  }
}

void DrawGlyphText(Console& console, std::string_view text, std::int16_t& x, std::int16_t& y,
                   std::int16_t dx, std::int16_t dy, const GlyphFont& font) {
  for (char c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // Only the capitals have glyphs; anything else, the blank among them, draws nothing.
    if (c >= 'A' && c <= 'Z') console.PutBlock(x, y, font, kGlyphWords * (c - 'A'));
    // The sum is an int cut back to 16 bits, so 32767 + 1 becomes -32768.
    x = static_cast<std::int16_t>(x + dx);
    y = static_cast<std::int16_t>(y + dy);
  }
}

}  // namespace zorvan

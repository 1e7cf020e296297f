// SPDX-License-Identifier: GPL-3.0-or-later
// Glyph fonts: 26 images of 24x24 pixels in 16 colours, one per capital letter, drawn on the
// graphics screen for titles, ornaments, figures and Chinese characters.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "console/glyph_table.h"

namespace zorvan {

inline constexpr int kGlyphFontWords = 26 * kGlyphWords;  // 3796 words, 7592 bytes

using GlyphFont = std::array<std::uint16_t, kGlyphFontWords>;

// The six fonts every program loads at start, slot 1 first.
inline constexpr std::array<std::string_view, 6> kStartFonts = {
    "HZ000.FNT", "TF001.FNT", "TF002.FNT", "HEX40-52.FNT", "HEX53-64.FNT", "TF003.FNT"};

struct FontSlots {
  std::array<GlyphFont, 6> slot{};                      // slot[0] is slot 1
  GlyphFont& operator[](int n) { return slot[n - 1]; }  // n from 1 to 6
};

void LoadGlyphFont(Console& console, std::string_view file_name, GlyphFont& font);
void LoadStartFonts(Console& console, FontSlots& fonts);

// Draws each letter of text (a to z taken as A to Z) at (x, y), stepping by (dx, dy) after
// every character, a blank included. A character outside A to Z draws nothing. On return x
// and y hold the position after the last character.
void DrawGlyphText(Console& console, std::string_view text, std::int16_t& x, std::int16_t& y,
                   std::int16_t dx, std::int16_t dy, const GlyphFont& font);

}  // namespace zorvan

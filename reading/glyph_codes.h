// SPDX-License-Identifier: GPL-3.0-or-later
// Which font slot and which glyph letters draw a hexagram on the character screens.
#pragma once

#include <initializer_list>
#include <string>

namespace zorvan {

struct GlyphChoice {
  int slot;          // 1 to 6
  float code;        // the character code of the first glyph
  std::string text;  // the glyph text to draw
};

// The two figure glyphs of hexagram number n: each of the five HEX fonts holds 13 hexagrams
// (the last one 12), two glyphs each, from A and B on. The text holds codes c and c + 1.
GlyphChoice HexagramFigureGlyphs(float n);

// The character glyph of hexagram number n (1 to 64): "A" to "Z" of the first font for
// hexagrams 1 to 26, of the second for 27 to 52, "A" to "L" of the third for 53 to 64.
GlyphChoice HexagramCharacterGlyph(float n);
bool IsHexagramNumber(float n);

// The glyph text of character codes; a code that is no letter A to Z (which only a hexagram
// number outside 1 to 64 can give) becomes a blank, which draws no glyph.
std::string GlyphTextOfCodes(std::initializer_list<float> codes);

}  // namespace zorvan

// SPDX-License-Identifier: GPL-3.0-or-later
// Which font slot and which glyph letters draw a hexagram on the character screens.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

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
// The fonts of the character glyphs, in slots 1 to 3 on the character screens.
inline constexpr std::array<std::string_view, 3> kHexagramCharacterFonts = {
    "JL002.FNT", "JL003.FNT", "JL004.FNT"};
// The trigrams' fonts on their character screen, slots 1 to 3: the character (letter "A" + t),
// the figure ("M" + t) and the character drawn again.
inline constexpr std::array<std::string_view, 3> kTrigramFonts = {"jl001.fnt", "hz000.fnt",
                                                                  "jl000.fnt"};

// The glyph text of character codes; a code that is no letter A to Z (which only a hexagram
// number outside 1 to 64 can give) becomes a blank, which draws no glyph.
std::string GlyphTextOfCodes(std::initializer_list<float> codes);

}  // namespace zorvan

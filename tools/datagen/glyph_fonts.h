// SPDX-License-Identifier: GPL-3.0-or-later
// The glyph fonts of the set: ornaments and trigram figures (HZ000), the three Latin title
// fonts (TF001 to TF003), the hexagram figures (HEX01-13 to HEX53-64), the trigram characters
// in two scripts (jl000, jl001) and the hexagram characters (JL002 to JL004).
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/datagen/drawn_characters.h"
#include "tools/datagen/glyph_image.h"
#include "tools/datagen/outline_fonts.h"
#include "tools/datagen/sources.h"

namespace zorvan::datagen {

// The outline fonts the glyphs come from, opened once.
struct OutlineFonts {
  std::unique_ptr<OutlineFont> serif_cjk;  // Noto Serif CJK TC: the printed script
  std::unique_ptr<OutlineFont> brush_cjk;  // LXGW WenKai: the brush script
  std::unique_ptr<OutlineFont> title;      // TF001
  std::unique_ptr<OutlineFont> classic;    // TF002
  std::unique_ptr<OutlineFont> plain;      // TF003

  // Opens them all from the Debian font folders `dirs`; throws naming a missing one.
  static OutlineFonts Open(const std::vector<std::filesystem::path>& dirs);
  // Which font files they are, for the report.
  std::vector<std::string> Descriptions() const;
};

// Every glyph font of the set by file name.
std::map<std::string, GlyphSet> MakeGlyphFonts(const OutlineFonts& fonts,
                                               const std::array<Figure, kHexagramCount>& figures,
                                               const TrigramSet& trigrams,
                                               const std::vector<Hexagram>& hexagrams,
                                               const DrawnCharacters& drawn);

// Whether the character fonts can draw a character; a problem naming `where` if not.
void CheckDrawable(const OutlineFonts& fonts, char32_t ch, bool brush_too, const std::string& where,
                   Problems& problems);

}  // namespace zorvan::datagen

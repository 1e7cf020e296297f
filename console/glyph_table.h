// SPDX-License-Identifier: GPL-3.0-or-later
// The table of a glyph font's texts: for each glyph that stands for something, its kind, its
// text and its words for a reader. It comes from a file beside the font, named as the font
// with the extension .GTX ("TF001.GTX" for "TF001.FNT"); a font without one draws as pixels
// only.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "console/screen.h"

namespace zorvan {

inline constexpr int kGlyphWords = 146;  // one glyph image: two size words, 288 bytes

struct GlyphTableEntry {
  GlyphKind kind = GlyphKind::kLetter;
  std::string text;
  std::string words;
  bool operator==(const GlyphTableEntry&) const = default;
};

// Glyph 0 ("A") to 25 ("Z"); a glyph without an entry stands for nothing.
using GlyphTable = std::array<std::optional<GlyphTableEntry>, 26>;

// "TF001.FNT" -> "TF001.GTX", "jl000.fnt" -> "jl000.gtx": the extension in the letter case of
// the font's, as the data set names its tables, so that a folder that may be searched but not
// listed, where only exact names are found, gives the table beside its font.
std::string GlyphTableName(std::string_view font_file);

// The table from its file's bytes: UTF-8 lines "letter<TAB>kind<TAB>text<TAB>words", the kind
// one of letter, character, figure; lines starting with "#" and empty lines are skipped.
// Throws ConsoleError naming the file, the line and what is wrong.
GlyphTable ParseGlyphTable(std::string_view file_name, std::string_view bytes);

}  // namespace zorvan

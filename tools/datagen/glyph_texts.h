// SPDX-License-Identifier: GPL-3.0-or-later
// The glyph fonts as text: for each font of the set a table from glyph to what it stands for,
// made from the same sources as the glyphs, so that a console without pixels (a terminal, a
// screen reader) can show or say what the graphics screens draw.
#pragma once

#include <array>
#include <vector>

#include "tools/datagen/sources.h"
#include "tools/datagen/text_files.h"

namespace zorvan::datagen {

// Adds one table a font: "HZ000.GTX" beside "HZ000.FNT", and so on. UTF-8, one glyph a line:
// its letter, its kind (letter, character, figure), its text and its words for a reader,
// separated by tabs. The lower half of a hexagram figure has the figure's text and no words:
// it is the rest of the glyph above it. A glyph that stands for nothing (an ornament, an
// unused glyph) has no line.
void AddGlyphTexts(const TrigramSet& trigrams, const std::array<Figure, kHexagramCount>& figures,
                   const std::vector<Hexagram>& hexagrams, FileSet& files);

}  // namespace zorvan::datagen

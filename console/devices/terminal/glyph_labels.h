// SPDX-License-Identifier: GPL-3.0-or-later
// The glyphs of the graphics screen that a terminal without pixels writes as text: the title
// and prompt letters as words, the Chinese characters as wide characters, and the figures as
// their signs (☰..☷, ䷀..䷿) when the picture is too small for their lines to read. The
// ornaments stay pictures.
#pragma once

#include <string>
#include <vector>

#include "console/screen.h"

namespace zorvan {

// One text to write, centred on a part of the screen's picture.
struct GlyphLabel {
  int row = 1;          // the text row (1 to 25) of the glyphs' middle
  int centre_x = 0;     // the pixel column of their middle
  std::u32string text;  // a word of letters, or one character
  bool wide = false;    // a character that takes two terminal columns
  int foreground = 15;  // colour indices of the glyphs' ink and ground
  int background = 0;
};

enum class FigureShown { kPicture, kSign };

// The labels of the glyph texts standing on the screen, letters drawn edge to edge or a blank
// apart joined into one label.
std::vector<GlyphLabel> GlyphLabels(const Screen& screen, FigureShown figures);

// The picture without the glyphs that labels stand for: each box filled with its ground, so
// that the text alone shows there.
void EraseLabelledGlyphs(const Screen& screen, FigureShown figures,
                         std::vector<std::uint8_t>& picture);

}  // namespace zorvan

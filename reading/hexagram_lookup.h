// SPDX-License-Identifier: GPL-3.0-or-later
// The hexagram file "3330.Dat": record k holds the key (hexagram value + 1) and the page of
// hexagram number k. The number found is the record number of every per-hexagram text.
#pragma once

#include <string_view>

#include "reading/reading_state.h"

namespace zorvan {

// Sets HexagramIndex and PageNumber for the hexagram of value v. A value that no record holds
// leaves HexagramIndex one past the records read (at most 64) and the page of the last one.
void LookupHexagram(ReadingState& state, double v);

// "Tr.", k between blanks, then the yang or the yin bar, ending the row.
void PrintLineBar(ReadingState& state, float k, bool yang);

// The six lines of a digit text on rows 15 to 20 at column 30, line 6 on top ("1" yang,
// anything else yin), and the current hexagram's names on row 22.
void DrawHexagramFigure(ReadingState& state, std::string_view digits);
// The six lines of a figure alone, line 6 on row 15 and line 1 on row 20, at column 30; only
// "1" is yang.
void DrawFigureLines(ReadingState& state, std::string_view digits);

// On the graphics screen: "HEX. N°:" and n, then the two figure glyphs of hexagram number n
// one above the other at (70, 170), then the key prompt. Loads the first three HEX fonts.
void DrawHexagramGlyph(ReadingState& state, float n);

}  // namespace zorvan

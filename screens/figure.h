// SPDX-License-Identifier: GPL-3.0-or-later
// A hexagram's figure in text: line N on row 21 - N (line 1 at the bottom, on row 20), its
// number at column 20 and its bar at column 30; a yang bar is nine upper-half blocks, a yin bar
// the same with a gap of three.
#pragma once

#include <string>

#include "console/console.h"

namespace zorvan {

enum class Bar { kYang, kYin };

// "1" and "I" are yang lines, every other code a yin one.
Bar BarOfCode(char code);

// The row of line N of a figure (N from 1 to 6).
int FigureRow(float line_number);

// The bar's blocks alone: "▀▀▀▀▀▀▀▀▀" or "▀▀▀   ▀▀▀".
std::string BarBlocks(Bar bar);

// The bars print at the cursor, a blank before the blocks, and end the line.
void PrintYangBar(Console& console);  // " ▀▀▀▀▀▀▀▀▀"
void PrintYinBar(Console& console);   // " ▀▀▀   ▀▀▀"
void PrintBar(Console& console, Bar bar);

// Line N's number and bar on row 21 - N, as the casting and the construction draw them.
void ShowFigureLine(Console& console, float line_number, Bar bar);

}  // namespace zorvan

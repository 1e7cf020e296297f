// SPDX-License-Identifier: GPL-3.0-or-later
// Text on the screen model: the cells, the cursor's wrap at column 80 and the scroll at row 25,
// and in the graphics mode the same text drawn into the pixels with the 8x14 font.
#pragma once

#include <cstdint>

#include "console/screen.h"

namespace zorvan {

// The attribute of the colours in force.
std::uint8_t CurrentAttribute(const Screen& screen);

// Writes the byte at the cursor in the current colours and moves the cursor on; past column 80
// it goes to column 1 of the next row, scrolling at row 25. No byte is a control code.
void PutByte(Screen& screen, std::uint8_t byte);
// Writes the byte at (row, column) in the current colours; the cursor stays where it is.
void PutByteAt(Screen& screen, int row, int column, std::uint8_t byte);
// Column 1 of the next row, scrolling on row 25.
void NewLine(Screen& screen);
// Moves every row up one; the last row becomes blanks of the current colours (and 14 lines of
// the background colour in the graphics mode).
void ScrollUp(Screen& screen);
// A blank of the current colours at (row, column), in the cells and, in the graphics mode, in
// the pixels.
void BlankCell(Screen& screen, int row, int column);
// Every cell a blank of the current colours, the pixels the background colour in the graphics
// mode; the cursor to row 1, column 1.
void ClearAll(Screen& screen);
// Drawing over the pixels of a cell replaces the text it showed: the cells under the pixel
// rectangle [x0, x1] x [y0, y1] (already on the screen) become blanks; the pixels stay.
void ForgetTextUnder(Screen& screen, int x0, int y0, int x1, int y1);

}  // namespace zorvan

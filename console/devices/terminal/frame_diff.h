// SPDX-License-Identifier: GPL-3.0-or-later
// Painting by difference: the terminal keeps the last frame sent, and a new frame sends only
// the cells that changed, with as few cursor moves and colour changes as it can.
#pragma once

#include <string>
#include <string_view>

#include "console/devices/terminal/terminal_frame.h"

namespace zorvan {

// What is known of the terminal between two paintings: the style in force and where its
// cursor stands, so that a key typed where the cursor is costs the key's own byte.
struct TerminalPen {
  bool style_known = false;
  TermCell style;             // the colours and blink in force (its character is not used)
  int row = -1, column = -1;  // the cursor, when known (row -1: not known)
  // The terminal erases characters in the colour in force: runs of blanks are erased rather
  // than written.
  bool erases_in_colour = false;
  // It clears the whole screen in that colour too (background colour erase): a frame that
  // covers the terminal starts from a screen cleared in its background.
  bool clears_in_colour = false;
};

// The bytes that turn a terminal showing shown into one showing next: the changed cells, then
// the cursor placed and shown, or hidden, as next has it. Without shown, or when the size
// changed, the terminal is cleared and next painted whole. pen, when given, is what the
// terminal is known to be in before, and is left as it is after.
std::string PaintFrame(const TermFrame* shown, const TermFrame& next, TerminalPen* pen = nullptr);

// What the terminal of this TERM does with the colour in force.
bool ErasesInColour(std::string_view term);
bool ClearsInColour(std::string_view term);

// The escape that sets the colours and blink of cell (after a reset of every attribute).
std::string CellStyle(const TermCell& cell);

// Appends ch in UTF-8; a control character (which would move the terminal's cursor) as a blank.
void AppendUtf8Char(std::string& out, char32_t ch);

}  // namespace zorvan

// SPDX-License-Identifier: GPL-3.0-or-later
// Painting by difference: the terminal keeps the last frame sent, and a new frame sends only
// the cells that changed, with as few cursor moves and colour changes as it can.
#pragma once

#include <string>

#include "console/devices/terminal/terminal_frame.h"

namespace zorvan {

// The bytes that turn a terminal showing shown into one showing next: the changed cells, then
// the cursor placed and shown, or hidden, as next has it. Without shown, or when the size
// changed, the terminal is cleared and next painted whole.
std::string PaintFrame(const TermFrame* shown, const TermFrame& next);

// The escape that sets the colours and blink of cell (after a reset of every attribute).
std::string CellStyle(const TermCell& cell);

// Appends ch in UTF-8; a control character (which would move the terminal's cursor) as a blank.
void AppendUtf8Char(std::string& out, char32_t ch);

}  // namespace zorvan

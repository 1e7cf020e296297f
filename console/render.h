// SPDX-License-Identifier: GPL-3.0-or-later
// The screen as a person sees it: 640x350 pixels of the EGA palette. Text cells are drawn with
// the 8x14 code page 437 font; the graphics mode shows its plane of colour indices, in which
// the console has already drawn its text. Every device that shows pixels uses this.
#pragma once

#include <cstdint>
#include <vector>

#include "console/screen.h"

namespace zorvan {

// 0xRRGGBB of the 16 EGA colours.
std::uint32_t EgaColour(int index);

struct RenderOptions {
  bool blink_on = true;       // phase of the blinking cells (shown when on)
  bool cursor_shown = false;  // the typing cursor at the screen's cursor position
};

// How a text cell shows: the colours of its glyph's bits and the glyph's bits themselves, none
// while a blinking cell's blink is off.
struct CellLook {
  std::uint8_t foreground = 7;
  std::uint8_t background = 0;
  bool hidden = false;
};
CellLook LookOf(const Cell& cell, bool blink_on, Blink blink);

// The typing cursor, the classic underline over the two bottom pixel rows of its cell.
inline constexpr int kCursorFirstRow = 12;
inline constexpr int kCursorLastRow = 13;
// True when the cursor is to be drawn, with its colour in *colour.
bool CursorShown(const Screen& screen, RenderOptions options, std::uint8_t* colour);

// 640x350 colour indices 0-15, row-major.
std::vector<std::uint8_t> RenderIndices(const Screen& screen, RenderOptions options);
// 640x350 pixels, each 0xFFRRGGBB.
std::vector<std::uint32_t> RenderRgba(const Screen& screen, RenderOptions options);

}  // namespace zorvan

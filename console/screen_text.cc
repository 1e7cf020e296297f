// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/screen_text.h"

#include <algorithm>

#include "console/ega_font.h"
#include "console/pixel_bytes.h"

namespace zorvan {

namespace {

// Keeps the text screen as character cells and, in graphics mode, as matching pixels. PutByte
// writes at the cursor and wraps through NewLine, which calls ScrollUp on the last row; the other
// writers take a position or act on the whole screen. Changes raise screen.version, and
// row_written holds the version at which each row was last written, which the screen narrator uses
// to put changed rows in order.
int BackgroundColour(const Screen& screen) { return screen.background & 7; }

// The screen has changed, in row (from 1).
void Written(Screen& screen, int row) {
  // Raised before the stamp, so the row just written gets a higher number than every earlier one.
  ++screen.version;
  if (row >= 1 && row <= kTextRows) screen.row_written[row - 1] = screen.version;
}

// Row and column count from 1, pixels from 0: with 8x14 cells, row 2, column 3 starts at x 16, y
// 14.
void DrawCellPixels(Screen& screen, int row, int column, std::uint8_t byte, int foreground,
                    int background) {
  const auto& glyph = EgaGlyph(byte);
  int x0 = (column - 1) * kCellWidth;
  int y0 = (row - 1) * kCellHeight;
  for (int line = 0; line < kCellHeight; ++line) {
    StorePixels(TwoColourPixels(glyph[line], static_cast<std::uint8_t>(foreground),
                                static_cast<std::uint8_t>(background)),
                &screen.Pixel(x0, y0 + line));
  }
}

}  // namespace

std::uint8_t CurrentAttribute(const Screen& screen) {
  return AttributeOf(screen.foreground, screen.background);
}

void PutByte(Screen& screen, std::uint8_t byte) {
  Cell& cell = screen.At(screen.row, screen.column);
  cell.ch = byte;
  cell.attr = CurrentAttribute(screen);
  if (screen.mode == kGraphicsMode) {
    // SetColor lets the foreground reach 31, but pixels take only the low four bits: 20 is drawn
    // as 4, while the attribute is made from the full value.
    DrawCellPixels(screen, screen.row, screen.column, byte, screen.foreground & 15,
                   BackgroundColour(screen));
  }
  // Stamped before the wrap, so that if NewLine scrolls, the stamp moves up with its row.
  Written(screen, screen.row);
  if (++screen.column > kTextColumns) NewLine(screen);
}

void PutByteAt(Screen& screen, int row, int column, std::uint8_t byte) {
  Cell& cell = screen.At(row, column);
  cell.ch = byte;
  cell.attr = CurrentAttribute(screen);
  if (screen.mode == kGraphicsMode) {
    DrawCellPixels(screen, row, column, byte, screen.foreground & 15, BackgroundColour(screen));
  }
  Written(screen, row);
}

void NewLine(Screen& screen) {
  screen.column = 1;
  if (screen.row == kTextRows) {
    ScrollUp(screen);
  } else {
    ++screen.row;
  }
  ++screen.version;
}

void ScrollUp(Screen& screen) {
  auto& cells = screen.cells;
  std::copy(cells.begin() + kTextColumns, cells.end(), cells.begin());
  std::fill(cells.end() - kTextColumns, cells.end(), Cell{' ', CurrentAttribute(screen)});
  if (screen.mode == kGraphicsMode) {
    auto& pixels = screen.pixels;
    const int band = kCellHeight * kPixelWidth;
    std::copy(pixels.begin() + band, pixels.end(), pixels.begin());
    std::fill(pixels.end() - band, pixels.end(),
              static_cast<std::uint8_t>(BackgroundColour(screen)));
    // The glyphs move up with their pixels; one scrolled off the top is gone.
    for (GlyphText& g : screen.glyphs) g.y -= kCellHeight;
    // A glyph is dropped only when no part of it is left: 14 high at y 0 it goes, 28 high it stays
    // at y -14.
    std::erase_if(screen.glyphs, [](const GlyphText& g) { return g.y + g.height <= 0; });
  }
  // Stamps travel with their rows, which keeps their relative order; the last row then gets a
  // fresh one.
  std::copy(screen.row_written.begin() + 1, screen.row_written.end(), screen.row_written.begin());
  Written(screen, kTextRows);
}

void BlankCell(Screen& screen, int row, int column) {
  screen.At(row, column) = Cell{' ', CurrentAttribute(screen)};
  if (screen.mode == kGraphicsMode) {
    DrawCellPixels(screen, row, column, ' ', screen.foreground & 15, BackgroundColour(screen));
  }
  Written(screen, row);
}

// Uses the mode and colours in force, so SetScreenMode sets them before calling this.
void ClearAll(Screen& screen) {
  screen.cells.fill(Cell{' ', CurrentAttribute(screen)});
  if (screen.mode == kGraphicsMode) {
    std::ranges::fill(screen.pixels, static_cast<std::uint8_t>(BackgroundColour(screen)));
  }
  screen.glyphs.clear();
  screen.row = 1;
  screen.column = 1;
  ++screen.version;
  // One stamp for all rows lets a stable sort by it keep them top to bottom.
  screen.row_written.fill(screen.version);
}

void ForgetTextUnder(Screen& screen, int x0, int y0, int x1, int y1) {
  for (int row = y0 / kCellHeight; row <= y1 / kCellHeight; ++row) {
    for (int column = x0 / kCellWidth; column <= x1 / kCellWidth; ++column) {
      screen.At(row + 1, column + 1).ch = ' ';
    }
  }
  std::erase_if(screen.glyphs, [&](const GlyphText& g) {
    // One shared pixel removes the whole glyph: at x 8 and 8 wide it covers 8 to 15, so x0 = 15
    // removes it and x0 = 16 does not.
    return g.x <= x1 && x0 < g.x + g.width && g.y <= y1 && y0 < g.y + g.height;
  });
  ++screen.version;
  for (int row = y0 / kCellHeight; row <= y1 / kCellHeight && row < kTextRows; ++row) {
    screen.row_written[row] = screen.version;
  }
}

}  // namespace zorvan

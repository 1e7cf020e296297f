// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/render.h"

#include <array>

#include "console/ega_font.h"
#include "console/ega_palette.h"

namespace zorvan {
namespace {

// Turns a Screen into a full frame of palette indices, and from there into colours. In text mode
// LookOf decodes each cell's attribute and the glyph is painted from it; in graphics mode the
// pixel plane is copied and the cells are not drawn. The cursor goes on last, over the finished
// frame, in both modes. The Screen is only read, so the blink phase comes in through the options.
void DrawCell(std::vector<std::uint8_t>& out, int row, int column, const Cell& cell, bool blink_on,
              Blink blink) {
  const auto [foreground, background, hidden] = LookOf(cell, blink_on, blink);
  const auto& glyph = EgaGlyph(cell.ch);
  const int left = column * kCellWidth;
  for (int y = 0; y < kCellHeight; ++y) {
    std::uint8_t* line = &out[(row * kCellHeight + y) * kPixelWidth + left];
    const std::uint8_t bits = hidden ? 0 : glyph[y];
    // Bit 7 is the leftmost pixel: 0x81 lights x = 0 and x = 7.
    for (int x = 0; x < kCellWidth; ++x) line[x] = (bits >> (7 - x)) & 1 ? foreground : background;
  }
}

void DrawCursor(std::vector<std::uint8_t>& out, int row, int column, std::uint8_t colour) {
  const int left = column * kCellWidth;
  for (int y = kCursorFirstRow; y <= kCursorLastRow; ++y) {
    std::uint8_t* line = &out[(row * kCellHeight + y) * kPixelWidth + left];
    for (int x = 0; x < kCellWidth; ++x) line[x] = colour;
  }
}

// The cursor counts from 1, and CursorShown relies on this check before At turns the position into
// an index.
bool CursorOnScreen(const Screen& screen) {
  return screen.row >= 1 && screen.row <= kTextRows && screen.column >= 1 &&
         screen.column <= kTextColumns;
}

}  // namespace

std::uint32_t EgaColour(int index) { return kEgaPalette[index & 15]; }

CellLook LookOf(const Cell& cell, bool blink_on, Blink blink) {
  const bool blinks = (cell.attr & 0x80) != 0;
  const bool steady = blinks && blink == Blink::kSteady;
  CellLook look;
  // Attribute 0x94 is a blinking 4 on 1: steady makes the foreground 4 | 8 = 12, blinking keeps 4.
  // The background mask drops the blink bit, 9 & 7 = 1.
  look.foreground =
      static_cast<std::uint8_t>(steady ? SteadyForeground(cell.attr) : cell.attr & 0x0F);
  look.background = (cell.attr >> 4) & 0x07;
  // A blinking cell shows only its background while the blink is off.
  look.hidden = blinks && !steady && !blink_on;
  return look;
}

bool CursorShown(const Screen& screen, RenderOptions options, std::uint8_t* colour) {
  if (!options.cursor_shown || !CursorOnScreen(screen)) return false;
  // The text mode's cursor takes the colour of the character beneath it; the graphics mode
  // has no character colours, so its cursor is drawn in the colour being printed.
  *colour = screen.mode == kGraphicsMode ? static_cast<std::uint8_t>(screen.foreground & 15)
                                         : screen.At(screen.row, screen.column).attr & 0x0F;
  return true;
}

std::vector<std::uint8_t> RenderIndices(const Screen& screen, RenderOptions options) {
  std::vector<std::uint8_t> out;
  if (screen.mode == kGraphicsMode) {
    out = screen.pixels;
    // A plane of another size is cut or padded with index 0, so DrawCursor can count on 640x350
    // entries.
    out.resize(kPixelWidth * kPixelHeight, 0);
    // RenderRgba looks up the palette with no mask of its own, so the indices must be below 16
    // here.
    for (auto& index : out) index &= 15;
  } else {
    out.assign(kPixelWidth * kPixelHeight, 0);
    for (int row = 0; row < kTextRows; ++row) {
      for (int column = 0; column < kTextColumns; ++column) {
        DrawCell(out, row, column, screen.cells[row * kTextColumns + column], options.blink_on,
                 screen.blink);
      }
    }
  }
  if (std::uint8_t colour = 0; CursorShown(screen, options, &colour)) {
    DrawCursor(out, screen.row - 1, screen.column - 1, colour);
  }
  return out;
}

std::vector<std::uint32_t> RenderRgba(const Screen& screen, RenderOptions options) {
  const std::vector<std::uint8_t> indices = RenderIndices(screen, options);
  std::vector<std::uint32_t> out(indices.size());
  for (std::size_t i = 0; i < indices.size(); ++i) out[i] = 0xFF000000u | kEgaPalette[indices[i]];
  return out;
}

}  // namespace zorvan

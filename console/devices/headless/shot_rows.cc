// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/headless/shot_rows.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "console/ega_font.h"
#include "console/png/png.h"

namespace zorvan {
namespace {

// Draws a screen as packed four-bit rows, two pixels a byte, from either the graphics plane or the
// text cells, then lays the cursor over the result. A text cell is eight pixels wide, so it fills
// four whole bytes and can be written as one 32-bit word; these asserts hold that alignment in
// place.
static_assert(kPixelWidth % 8 == 0 && kCellWidth == 8);
static_assert(kShotRowBytes == IndexedRowBytes(kPixelWidth));

// For each byte of glyph bits, the four bytes of its eight pixels with every set pixel's
// nibble 0xF, as they stand in memory.
const std::array<std::uint32_t, 256>& BitNibbles() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> nibbles{};
    for (int bits = 0; bits < 256; ++bits) {
      std::uint8_t bytes[4] = {};
      for (int x = 0; x < 8; ++x) {
        // Bit 7 is the leftmost pixel, and the even pixel of a pair takes the high nibble: bits
        // 0xA0 give the bytes F0 F0 00 00.
        if ((bits >> (7 - x)) & 1) bytes[x / 2] |= x % 2 == 0 ? 0xF0 : 0x0F;
      }
      // Copied here and copied out again in DrawTextCells, the bytes keep their order whatever the
      // processor's byte order.
      std::memcpy(&nibbles[bits], bytes, 4);
    }
    return nibbles;
  }();
  return table;
}

void DrawTextCells(const Screen& screen, RenderOptions options, std::uint8_t* rows) {
  const auto& nibbles = BitNibbles();
  // A row of cells at a time: the looks of its 80 cells first, then its 14 pixel rows each
  // written from left to right.
  std::uint32_t foreground[kTextColumns];
  std::uint32_t background[kTextColumns];
  const std::uint8_t* glyph[kTextColumns];
  static constexpr std::uint8_t kBlank[kCellHeight] = {};
  for (int row = 0; row < kTextRows; ++row) {
    const Cell* cells = &screen.cells[static_cast<std::size_t>(row) * kTextColumns];
    // Most rows hold no blinking cell: their look is the attribute's colours as they stand.
    const bool blinks = std::any_of(cells, cells + kTextColumns,
                                    [](const Cell& cell) { return (cell.attr & 0x80) != 0; });
    for (int column = 0; column < kTextColumns; ++column) {
      const Cell& cell = cells[column];
      const CellLook look =
          blinks ? LookOf(cell, options.blink_on, screen.blink)
                 : CellLook{.foreground = static_cast<std::uint8_t>(cell.attr & 0x0F),
                            .background = static_cast<std::uint8_t>((cell.attr >> 4) & 0x07)};
      foreground[column] = look.foreground * 0x11111111u;
      background[column] = look.background * 0x11111111u;
      glyph[column] = look.hidden ? kBlank : EgaGlyph(cell.ch).data();
    }
    std::uint8_t* out = rows + static_cast<std::size_t>(row) * kCellHeight * kShotRowBytes + 1;
    for (int y = 0; y < kCellHeight; ++y, out += kShotRowBytes) {
      for (int column = 0; column < kTextColumns; ++column) {
        const std::uint32_t set = nibbles[glyph[column][y]];
        const std::uint32_t four = (set & foreground[column]) | (~set & background[column]);
        std::memcpy(out + static_cast<std::size_t>(column) * 4, &four, 4);
      }
    }
  }
}

}  // namespace

namespace {

// The screen without the typing cursor, then the cursor over it where it is shown.
void RenderShotRowsWithoutCursor(const Screen& screen, RenderOptions options,
                                 std::span<std::uint8_t> rows) {
  if (screen.mode == kGraphicsMode) {
    // The plane may be short of a whole screen: what it lacks is colour 0.
    const std::size_t whole = static_cast<std::size_t>(kPixelWidth) * kPixelHeight;
    if (screen.pixels.size() >= whole) {
      PackIndexedRows(kPixelWidth, kPixelHeight, screen.pixels, rows);
    } else {
      std::vector<std::uint8_t> plane = screen.pixels;
      plane.resize(whole, 0);
      PackIndexedRows(kPixelWidth, kPixelHeight, plane, rows);
    }
  } else {
    for (int y = 0; y < kPixelHeight; ++y) rows[static_cast<std::size_t>(y) * kShotRowBytes] = 0;
    DrawTextCells(screen, options, rows.data());
  }
}

void DrawShotCursor(const Screen& screen, RenderOptions options, std::span<std::uint8_t> rows) {
  if (std::uint8_t colour = 0; CursorShown(screen, options, &colour)) {
    const std::size_t first = static_cast<std::size_t>(screen.row - 1) * kCellHeight;
    for (int y = kCursorFirstRow; y <= kCursorLastRow; ++y) {
      std::uint8_t* out =
          &rows[(first + y) * kShotRowBytes + 1 + static_cast<std::size_t>(screen.column - 1) * 4];
      std::memset(out, colour * 0x11, 4);
    }
  }
}

}  // namespace

void RenderShotRows(const Screen& screen, RenderOptions options, std::span<std::uint8_t> rows) {
  RenderShotRowsWithoutCursor(screen, options, rows);
  DrawShotCursor(screen, options, rows);
}

}  // namespace zorvan

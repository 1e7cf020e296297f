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
        if ((bits >> (7 - x)) & 1) bytes[x / 2] |= x % 2 == 0 ? 0xF0 : 0x0F;
      }
      std::memcpy(&nibbles[bits], bytes, 4);
    }
    return nibbles;
  }();
  return table;
}

void DrawTextCells(const Screen& screen, RenderOptions options, std::uint8_t* rows) {
  const auto& nibbles = BitNibbles();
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
      const std::uint32_t foreground = look.foreground * 0x11111111u;
      const std::uint32_t background = look.background * 0x11111111u;
      const auto& glyph = EgaGlyph(cell.ch);
      std::uint8_t* out = rows + static_cast<std::size_t>(row) * kCellHeight * kShotRowBytes + 1 +
                          static_cast<std::size_t>(column) * 4;
      for (int y = 0; y < kCellHeight; ++y, out += kShotRowBytes) {
        const std::uint32_t set = nibbles[look.hidden ? 0 : glyph[y]];
        const std::uint32_t four = (set & foreground) | (~set & background);
        std::memcpy(out, &four, 4);
      }
    }
  }
}

}  // namespace

void RenderShotRows(const Screen& screen, RenderOptions options, std::span<std::uint8_t> rows) {
  RenderShotRowsWithoutCursor(screen, options, rows);
  DrawShotCursor(screen, options, rows);
}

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

}  // namespace zorvan

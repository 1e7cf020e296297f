// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/render.h"

#include <gtest/gtest.h>

#include "console/ega_font.h"

namespace zorvan {
namespace {

// The colour index of pixel (x, y) of the cell at row, column (counted from 1).
std::uint8_t CellPixel(const std::vector<std::uint8_t>& out, int row, int column, int x, int y) {
  return out[((row - 1) * kCellHeight + y) * kPixelWidth + (column - 1) * kCellWidth + x];
}

// The cell drawn back as glyph rows: a bit set where the pixel has the colour `ink`.
std::array<std::uint8_t, 14> CellRows(const std::vector<std::uint8_t>& out, int row, int column,
                                      std::uint8_t ink) {
  std::array<std::uint8_t, 14> rows{};
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      if (CellPixel(out, row, column, x, y) == ink) rows[y] |= static_cast<std::uint8_t>(0x80 >> x);
    }
  }
  return rows;
}

TEST(Render, DrawsEachCellInItsForegroundOnItsBackground) {
  Screen screen;
  screen.At(1, 1) = {'A', 0x1E};     // yellow on blue
  screen.At(25, 80) = {0xDB, 0x74};  // a full block, red on grey
  screen.At(10, 40) = {'g', 0xF1};   // blinking blue on grey: the blink bit is not a colour
  const auto out = RenderIndices(screen, {});
  EXPECT_EQ(out.size(), std::size_t{kPixelWidth * kPixelHeight});
  EXPECT_EQ(CellRows(out, 1, 1, 14), EgaGlyph('A'));
  EXPECT_EQ(CellPixel(out, 1, 1, 0, 0), 1);
  EXPECT_EQ(CellRows(out, 25, 80, 4), EgaGlyph(0xDB));
  EXPECT_EQ(CellRows(out, 10, 40, 1), EgaGlyph('g'));
  EXPECT_EQ(CellPixel(out, 10, 40, 0, 0), 7);
  EXPECT_EQ(CellPixel(out, 2, 1, 0, 0), 0);  // a blank cell: 0x20 on black
}

TEST(Render, ABlinkingCellShowsOnlyItsBackgroundWhileTheBlinkIsOff) {
  Screen screen;
  screen.At(3, 3) = {'X', 0x9E};  // blinking yellow on blue
  screen.At(3, 4) = {'X', 0x1E};  // the same, steady
  const auto on = RenderIndices(screen, {.blink_on = true});
  const auto off = RenderIndices(screen, {.blink_on = false});
  EXPECT_EQ(CellRows(on, 3, 3, 14), EgaGlyph('X'));
  EXPECT_EQ(CellRows(off, 3, 3, 1),
            (std::array<std::uint8_t, 14>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                          0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(CellRows(off, 3, 4, 14), EgaGlyph('X'));
}

TEST(Render, WithoutBlinkingABlinkingCellIsSteadyAndBright) {
  Screen screen;
  screen.blink = Blink::kSteady;
  screen.At(3, 3) = {'X', 0x95};  // blinking magenta on blue, as the effective mutable lines
  screen.At(3, 4) = {'X', 0x15};  // steady magenta: not brightened
  for (bool phase : {true, false}) {
    const auto out = RenderIndices(screen, {.blink_on = phase});
    EXPECT_EQ(CellRows(out, 3, 3, 13), EgaGlyph('X')) << phase;  // bright magenta
    EXPECT_EQ(CellRows(out, 3, 4, 5), EgaGlyph('X')) << phase;
  }
}

TEST(Render, TheTypingCursorUnderlinesItsCellInTheCellsColour) {
  Screen screen;
  screen.At(5, 9) = {' ', 0x1E};
  screen.row = 5;
  screen.column = 9;
  const auto hidden = RenderIndices(screen, {.cursor_shown = false});
  const auto shown = RenderIndices(screen, {.cursor_shown = true});
  EXPECT_EQ(CellRows(hidden, 5, 9, 14), (std::array<std::uint8_t, 14>{}));
  EXPECT_EQ(CellRows(shown, 5, 9, 14),
            (std::array<std::uint8_t, 14>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF}));
  // Nothing else changes.
  std::size_t differ = 0;
  for (std::size_t i = 0; i < shown.size(); ++i) differ += shown[i] != hidden[i];
  EXPECT_EQ(differ, 16u);
}

TEST(Render, TheGraphicsModeShowsItsPlaneAsItIs) {
  Screen screen;
  screen.mode = kGraphicsMode;
  screen.At(1, 1) = {'A', 0x1E};  // the cells are not drawn over the plane
  for (int x = 0; x < kPixelWidth; ++x) screen.Pixel(x, 100) = static_cast<std::uint8_t>(x % 16);
  const auto out = RenderIndices(screen, {});
  EXPECT_EQ(out, screen.pixels);
  const auto rgba = RenderRgba(screen, {});
  EXPECT_EQ(rgba[100 * kPixelWidth + 6], 0xFFAA5500u);  // brown
  EXPECT_EQ(rgba[0], 0xFF000000u);
}

TEST(Render, UsesTheEgaPalette) {
  const std::uint32_t expected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                      0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                      0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(EgaColour(i), expected[i]) << i;
}

TEST(EgaFont, HoldsTheClassicGlyphs) {
  EXPECT_EQ(EgaGlyph('A'),
            (std::array<std::uint8_t, 14>{0x00, 0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0xC6,
                                          0xC6, 0xC6, 0x00, 0x00, 0x00}));
  EXPECT_EQ(EgaGlyph('_')[12], 0xFF);
  // The blanks are blank; the box lines and blocks reach the cell's edges, so they join.
  for (const int blank : {0, 32, 255})
    EXPECT_EQ(EgaGlyph(blank), (std::array<std::uint8_t, 14>{})) << blank;
  for (int y = 0; y < 14; ++y) {
    EXPECT_EQ(EgaGlyph(0xB3)[y], 0x18);  // │
    EXPECT_EQ(EgaGlyph(0xDB)[y], 0xFF);  // █
  }
  EXPECT_EQ(EgaGlyph(0xCD)[0], 0x00);  // ═ has its two lines inside the cell
  EXPECT_EQ(EgaGlyph(0xC4)[7], 0xFF);  // ─ crosses the whole width
  // Every code but the blanks draws something.
  for (int code = 0; code < 256; ++code) {
    if (code == 0 || code == 32 || code == 255) continue;
    EXPECT_NE(EgaGlyph(static_cast<std::uint8_t>(code)), (std::array<std::uint8_t, 14>{})) << code;
  }
}

}  // namespace
}  // namespace zorvan

// SPDX-License-Identifier: GPL-3.0-or-later
// The graphics mode draws eight pixels at a time: every glyph of every font of the data set,
// images of odd widths, and the text cells, at positions aligned or not and clipped at each
// edge, give the very pixels that drawing them one pixel at a time gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/ega_font.h"
#include "console/glyph_font.h"
#include "console/screen_text.h"
#include "data/embedded_data.h"
#include "tests/console/fake_device.h"
#include "tests/console/planar_image.h"

namespace zorvan {
namespace {

// The image at word first of block drawn pixel by pixel, as the planar format reads.
void DrawPixelByPixel(std::vector<std::uint8_t>& pixels, int x, int y,
                      std::span<const std::uint16_t> block, int first) {
  auto byte_at = [&](std::size_t i) {
    return static_cast<std::uint8_t>(block[i / 2] >> (i % 2 == 0 ? 0 : 8));
  };
  const int width = block[first];
  const int height = block[first + 1];
  const std::size_t plane_bytes = (static_cast<std::size_t>(width) + 7) / 8;
  const std::size_t start = (static_cast<std::size_t>(first) + 2) * 2;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const int sx = x + column;
      const int sy = y + row;
      if (sx < 0 || sx >= kPixelWidth || sy < 0 || sy >= kPixelHeight) continue;
      int colour = 0;
      for (int plane = 0; plane < 4; ++plane) {
        const std::uint8_t bits =
            byte_at(start + (row * 4 + plane) * plane_bytes + static_cast<std::size_t>(column) / 8);
        colour |= ((bits >> (7 - column % 8)) & 1) << plane;
      }
      pixels[static_cast<std::size_t>(sy) * kPixelWidth + sx] = static_cast<std::uint8_t>(colour);
    }
  }
}

// Positions aligned to eight pixels or not, inside, across every edge, and past them.
const std::vector<std::pair<int, int>> kPositions = {
    {0, 0},     {1, 1},     {3, 7},     {7, 100},   {8, 200},  {13, 17},
    {317, 171}, {-1, 30},   {-13, -5},  {-23, 50},  {631, 40}, {639, 341},
    {625, -9},  {600, 340}, {-30, 100}, {640, 100}, {100, 350}};

class EightPixelDrawing : public ::testing::Test {
 protected:
  EightPixelDrawing() {
    console.SetScreenMode(9);
    // A screen of every colour, so that a pixel left or drawn wrong shows.
    std::mt19937 random(7);
    for (auto& pixel : console.MutableScreen().pixels) pixel = random() % 16;
  }

  void ExpectSamePixels(std::span<const std::uint16_t> block, int first, const std::string& what) {
    for (const auto& [x, y] : kPositions) {
      std::vector<std::uint8_t> expected = console.CurrentScreen().pixels;
      DrawPixelByPixel(expected, x, y, block, first);
      console.PutBlock(x, y, block, first);
      ASSERT_EQ(console.CurrentScreen().pixels, expected) << what << " at " << x << "," << y;
    }
  }

  FakeDevice device;
  Console console{device, ConsoleOptions{}};
};

TEST_F(EightPixelDrawing, EveryGlyphOfEveryFontIsDrawnAsPixelByPixel) {
  int fonts = 0;
  for (const std::string& name : EmbeddedFileNames()) {
    if (!name.ends_with(".FNT") && !name.ends_with(".fnt")) continue;
    ++fonts;
    GlyphFont font{};
    LoadGlyphFont(console, name, font);
    for (int glyph = 0; glyph < 26; ++glyph) {
      ExpectSamePixels(font, glyph * kGlyphWords, name + " glyph " + std::to_string(glyph));
    }
  }
  EXPECT_GE(fonts, 14);
}

TEST_F(EightPixelDrawing, ImagesOfAnyWidthAreDrawnAsPixelByPixel) {
  std::mt19937 random(11);
  for (const int width : {1, 2, 7, 8, 9, 13, 16, 23, 33, 64, 200}) {
    const std::vector<std::uint16_t> image =
        Words(PlanarBytes(width, 5, [&](int, int) { return static_cast<int>(random() % 16); }));
    ExpectSamePixels(image, 0, "an image " + std::to_string(width) + " pixels wide");
  }
}

// An image put again where it stands leaves the screen as it is, unless something changed in
// between: a drawing over it, or other words loaded into the same block.
TEST_F(EightPixelDrawing, AnImagePutAgainIsDrawnAgainOnlyWhenSomethingChanged) {
  std::mt19937 random(5);
  auto image = [&] {
    return Words(PlanarBytes(24, 24, [&](int, int) { return static_cast<int>(random() % 16); }));
  };
  std::vector<std::uint16_t> block = image();
  const std::vector<std::uint16_t> other = image();
  console.PutBlock(13, 17, block, 0);
  console.PutBlock(20, 20, other, 0);  // over part of it
  std::vector<std::uint8_t> expected = console.CurrentScreen().pixels;
  DrawPixelByPixel(expected, 13, 17, block, 0);
  console.PutBlock(13, 17, block, 0);
  ASSERT_EQ(console.CurrentScreen().pixels, expected) << "drawn over in between";
  const std::vector<std::uint16_t> reloaded = image();
  std::copy(reloaded.begin(), reloaded.end(), block.begin());  // the same block, other words
  DrawPixelByPixel(expected, 13, 17, block, 0);
  const std::uint64_t version = console.CurrentScreen().version;
  console.PutBlock(13, 17, block, 0);
  EXPECT_EQ(console.CurrentScreen().pixels, expected) << "other words in the same block";
  EXPECT_GT(console.CurrentScreen().version, version);
}

TEST_F(EightPixelDrawing, TextCellsAreDrawnAsPixelByPixel) {
  Screen& screen = console.MutableScreen();
  for (int code = 0; code < 256; ++code) {
    const int row = code / 80 + 1;
    const int column = code % 80 + 1;
    screen.row = row;
    screen.column = column;
    screen.foreground = code % 16;
    screen.background = (code / 16) % 8;
    PutByte(screen, static_cast<std::uint8_t>(code));
    const auto& glyph = EgaGlyph(static_cast<std::uint8_t>(code));
    for (int line = 0; line < kCellHeight; ++line) {
      for (int i = 0; i < kCellWidth; ++i) {
        const bool on = (glyph[line] & (0x80 >> i)) != 0;
        ASSERT_EQ(screen.Pixel((column - 1) * kCellWidth + i, (row - 1) * kCellHeight + line),
                  on ? code % 16 : (code / 16) % 8)
            << "code " << code;
      }
    }
  }
}

}  // namespace
}  // namespace zorvan

// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/png/png.h"

#include <gtest/gtest.h>

#include "tests/headless/png_reader.h"

namespace zorvan {
namespace {

using testing::DecodePng;

std::array<std::uint32_t, 16> TestPalette() {
  std::array<std::uint32_t, 16> palette{};
  for (int i = 0; i < 16; ++i) palette[i] = 0x010203u * static_cast<std::uint32_t>(i) + 0x100000u;
  return palette;
}

// Long runs, rows that repeat the row above, a far repeat and noise: every way the encoder
// finds a match, and literals between them.
std::vector<std::uint8_t> Pattern(int width, int height) {
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(width) * height);
  std::uint32_t noise = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t& index = indices[static_cast<std::size_t>(y) * width + x];
      if (y < height / 4) {
        index = 1;  // one long run
      } else if (y < height / 2) {
        index = static_cast<std::uint8_t>((x / 8) % 16);  // the same row again and again
      } else if (y < 3 * height / 4) {
        noise = noise * 1103515245u + 12345u;
        index = static_cast<std::uint8_t>(noise >> 28);
      } else {
        index = indices[static_cast<std::size_t>(y - height / 2) * width + x];  // far repeat
      }
    }
  }
  return indices;
}

TEST(Png, RoundTripsThroughZlib) {
  for (const auto& [width, height] : {std::pair{640, 350}, std::pair{7, 3}, std::pair{1, 1}}) {
    const std::vector<std::uint8_t> indices = Pattern(width, height);
    const auto decoded = DecodePng(EncodeIndexedPng(width, height, indices, TestPalette()));
    EXPECT_EQ(decoded.width, width);
    EXPECT_EQ(decoded.height, height);
    EXPECT_EQ(decoded.palette, TestPalette());
    EXPECT_EQ(decoded.indices, indices) << width << "x" << height;
    EXPECT_EQ(decoded.chunks, (std::vector<std::string>{"IHDR", "PLTE", "IDAT", "IEND"}));
  }
}

TEST(Png, AScreenOfOneColourIsSmall) {
  const std::vector<std::uint8_t> blue(640 * 350, 1);
  EXPECT_LT(EncodeIndexedPng(640, 350, blue, TestPalette()).size(), 2000u);
}

}  // namespace
}  // namespace zorvan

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

// One encoder kept from picture to picture makes each file as a fresh one does; indices of 16
// and above are taken modulo 16, whatever the width's remainder of eight.
TEST(Png, AnEncoderKeptFromOnePictureToTheNextMakesTheSameFiles) {
  std::vector<std::uint8_t> high = Pattern(13, 5);
  for (std::size_t i = 0; i < high.size(); ++i)
    high[i] = static_cast<std::uint8_t>(high[i] + 16 * (i % 16));
  const std::vector<std::pair<std::pair<int, int>, std::vector<std::uint8_t>>> pictures = {
      {{640, 350}, Pattern(640, 350)},
      {{7, 3}, Pattern(7, 3)},
      {{640, 350}, std::vector<std::uint8_t>(640 * 350, 1)},
      {{13, 5}, high},
      {{640, 350}, Pattern(640, 350)}};
  IndexedPngEncoder encoder;
  for (const auto& [size, indices] : pictures) {
    const auto [width, height] = size;
    std::vector<std::uint8_t> rows(IndexedRowBytes(width) * static_cast<std::size_t>(height));
    PackIndexedRows(width, height, indices, rows);
    const std::span<const std::uint8_t> kept = encoder.Encode(width, height, rows, TestPalette());
    const std::vector<std::uint8_t> fresh = EncodeIndexedPng(width, height, indices, TestPalette());
    EXPECT_EQ(std::vector<std::uint8_t>(kept.begin(), kept.end()), fresh) << width << "x" << height;
    std::vector<std::uint8_t> modulo = indices;
    for (auto& index : modulo) index &= 15;
    EXPECT_EQ(DecodePng(fresh).indices, modulo) << width << "x" << height;
  }
}

TEST(Png, AScreenOfOneColourIsSmall) {
  const std::vector<std::uint8_t> blue(640 * 350, 1);
  EXPECT_LT(EncodeIndexedPng(640, 350, blue, TestPalette()).size(), 2000u);
}

}  // namespace
}  // namespace zorvan

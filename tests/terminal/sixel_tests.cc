// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/terminal/sixel.h"

#include <gtest/gtest.h>

#include <random>

#include "console/render.h"
#include "tests/terminal/sixel_reader.h"

namespace zorvan {
namespace {

// Checks the sixel encoder by decoding its output again, and the function that looks for sixel
// support in a terminal's list of numbers. Each pixel must come back as the register it was
// encoded with, so one never drawn, left at -1, fails too.
TEST(Sixel, ThePictureReadsBackPixelForPixelInThePalette) {
  const int width = 640, height = 350;
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(width * height), 1);
  std::mt19937 random(9);
  for (int k = 0; k < 3000; ++k) indices[random() % indices.size()] = random() % 16;
  for (int x = 100; x < 400; ++x) indices[200 * width + x] = 14;  // a line across bands
  std::array<std::uint32_t, 16> palette{};
  for (int i = 0; i < 16; ++i) palette[i] = EgaColour(i);

  const std::string sixel = EncodeSixel(indices, width, height, palette);
  const testing::SixelImage image = testing::ReadSixel(sixel, width, height);
  for (std::size_t p = 0; p < indices.size(); ++p) {
    ASSERT_EQ(image.pixels[p], indices[p]) << "pixel " << p % width << "," << p / width;
  }
  // Registers hold rounded percentages: AA is 170 of 255, 66.7, hence 67; 55 is 85 of 255, hence
  // 33.
  EXPECT_EQ(image.registers.at(1), (std::array<int, 3>{0, 0, 67}));        // blue 0000AA
  EXPECT_EQ(image.registers.at(6), (std::array<int, 3>{67, 33, 0}));       // brown AA5500
  EXPECT_EQ(image.registers.at(15), (std::array<int, 3>{100, 100, 100}));  // white
  // Runs are coded short: a plain blue screen is a few bytes a band.
  const std::vector<std::uint8_t> plain(static_cast<std::size_t>(width * height), 1);
  // 350 rows need 59 bands of six, so the limit allows about 20 bytes a band, palette included.
  EXPECT_LT(EncodeSixel(plain, width, height, palette).size(), 1200u);
}

TEST(Sixel, OnlyTheFourInTheAnswerMeansSixel) {
  EXPECT_TRUE(SpeaksSixel({62, 4, 22}));
  EXPECT_TRUE(SpeaksSixel({4}));
  EXPECT_FALSE(SpeaksSixel({1, 2}));
  // Each of these contains the digit 4 but none equals 4: whole numbers must match.
  EXPECT_FALSE(SpeaksSixel({64, 14, 44}));
  EXPECT_FALSE(SpeaksSixel({}));
}

}  // namespace
}  // namespace zorvan

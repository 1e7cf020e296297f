#include "console/devices/terminal/sixel.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "console/render.h"

namespace zorvan {
namespace {

// Reads a sixel image back: its colour registers and the register of every pixel drawn.
struct SixelImage {
  std::map<int, std::array<int, 3>> registers;  // percentages
  std::vector<int> pixels;                      // -1 where nothing was drawn
};

SixelImage ReadSixel(const std::string& text, int width, int height) {
  SixelImage image;
  image.pixels.assign(static_cast<std::size_t>(width * height), -1);
  EXPECT_EQ(text.substr(0, 2), "\x1bP");
  EXPECT_EQ(text.substr(text.size() - 2), "\x1b\\");
  std::size_t i = text.find('q') + 1;
  auto number = [&] {
    int n = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
      n = n * 10 + (text[i++] - '0');
    }
    return n;
  };
  int colour = 0, x = 0, band = 0;
  while (i < text.size() - 2) {
    const char c = text[i];
    if (c == '"') {
      ++i;
      for (int k = 0; k < 4; ++k) {
        number();
        if (text[i] == ';') ++i;
      }
    } else if (c == '#') {
      ++i;
      colour = number();
      if (text[i] == ';') {
        ++i;
        EXPECT_EQ(number(), 2);  // RGB
        std::array<int, 3> rgb{};
        for (int& channel : rgb) {
          ++i;
          channel = number();
        }
        image.registers[colour] = rgb;
      }
    } else if (c == '$') {
      x = 0;
      ++i;
    } else if (c == '-') {
      x = 0;
      ++band;
      ++i;
    } else {
      int repeat = 1;
      if (c == '!') {
        ++i;
        repeat = number();
      }
      const int bits = text[i++] - '?';
      EXPECT_GE(bits, 0);
      EXPECT_LT(bits, 64);
      for (int k = 0; k < repeat; ++k, ++x) {
        for (int b = 0; b < 6; ++b) {
          const int y = band * 6 + b;
          if ((bits >> b) & 1) {
            EXPECT_LT(x, width);
            EXPECT_LT(y, height);
            if (x < width && y < height) image.pixels[y * width + x] = colour;
          }
        }
      }
    }
  }
  return image;
}

TEST(Sixel, ThePictureReadsBackPixelForPixelInThePalette) {
  const int width = 640, height = 350;
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(width * height), 1);
  std::mt19937 random(9);
  for (int k = 0; k < 3000; ++k) indices[random() % indices.size()] = random() % 16;
  for (int x = 100; x < 400; ++x) indices[200 * width + x] = 14;  // a line across bands
  std::array<std::uint32_t, 16> palette{};
  for (int i = 0; i < 16; ++i) palette[i] = EgaColour(i);

  const std::string sixel = EncodeSixel(indices, width, height, palette);
  const SixelImage image = ReadSixel(sixel, width, height);
  for (std::size_t p = 0; p < indices.size(); ++p) {
    ASSERT_EQ(image.pixels[p], indices[p]) << "pixel " << p % width << "," << p / width;
  }
  EXPECT_EQ(image.registers.at(1), (std::array<int, 3>{0, 0, 67}));        // blue 0000AA
  EXPECT_EQ(image.registers.at(6), (std::array<int, 3>{67, 33, 0}));       // brown AA5500
  EXPECT_EQ(image.registers.at(15), (std::array<int, 3>{100, 100, 100}));  // white
  // Runs are coded short: a plain blue screen is a few bytes a band.
  const std::vector<std::uint8_t> plain(static_cast<std::size_t>(width * height), 1);
  EXPECT_LT(EncodeSixel(plain, width, height, palette).size(), 1200u);
}

TEST(Sixel, OnlyTheFourInTheAnswerMeansSixel) {
  EXPECT_TRUE(SpeaksSixel({62, 4, 22}));
  EXPECT_TRUE(SpeaksSixel({4}));
  EXPECT_FALSE(SpeaksSixel({1, 2}));
  EXPECT_FALSE(SpeaksSixel({64, 14, 44}));
  EXPECT_FALSE(SpeaksSixel({}));
}

}  // namespace
}  // namespace zorvan

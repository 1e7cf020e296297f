// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a sixel image back, for the tests: its colour registers and the register of every
// pixel drawn.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace zorvan::testing {

// Decodes a sixel string into one colour register per pixel, so that a test can compare a picture
// exactly. ReadSixel walks the text once, keeping a column and a band of six rows that say where
// the next data lands. Malformed input is reported through gtest expectations, which let the
// reading go on.
struct SixelImage {
  std::map<int, std::array<int, 3>> registers;  // percentages
  std::vector<int> pixels;                      // -1 where nothing was drawn
};

inline SixelImage ReadSixel(const std::string& text, int width, int height) {
  SixelImage image;
  image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), -1);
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
      // A number alone selects a register; a semicolon after it means the register is defined too,
      // and it stays selected.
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
      // Data characters count from '?' (63), lowest bit at the top: 'A' is 65, so bits is 2 and
      // only the band's second row is drawn.
      const int bits = text[i++] - '?';
      EXPECT_GE(bits, 0);
      EXPECT_LT(bits, 64);
      for (int k = 0; k < repeat; ++k, ++x) {
        for (int b = 0; b < 6; ++b) {
          const int y = band * 6 + b;
          if ((bits >> b) & 1) {
            EXPECT_LT(x, width);
            EXPECT_LT(y, height);
            // EXPECT does not stop the function, so this check keeps the write inside pixels.
            if (x < width && y < height) image.pixels[y * width + x] = colour;
          }
        }
      }
    }
  }
  return image;
}

}  // namespace zorvan::testing

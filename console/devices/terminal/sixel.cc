// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/terminal/sixel.h"

#include <algorithm>

namespace zorvan {
namespace {

// Turns a picture of colour indices into the text of a sixel image, after enlarging it if wanted.
// SixelScale picks a whole factor, ScaledToFourThree applies it and sets the new width and height,
// and EncodeSixel needs those same sizes to find its rows. EncodeSixel works in bands of six rows,
// drawing each band once per colour found in it.
constexpr int kBand = 6;  // a sixel character holds six pixels of a column

// Appends count times the sixel character ch, run-length coded.
void AppendRun(std::string& out, char ch, int count) {
  // A run of three is no shorter coded: "!3~" and "~~~" both take three characters.
  if (count >= 4) {
    out += '!' + std::to_string(count) + ch;
  } else {
    out.append(static_cast<std::size_t>(count), ch);
  }
}

// Sixel colours go from 0 to 100; adding 127 rounds to the nearest, so 255 gives 100 and 128 gives
// 50.
int Percent(std::uint32_t channel) { return static_cast<int>((channel * 100 + 127) / 255); }

}  // namespace

int SixelScale(int width_px, int height_px, int spare_rows) {
  constexpr int kWidth = 640, kHeight = 480;
  if (width_px <= 0 || height_px <= 0) return 0;
  return std::max(0, std::min(width_px / kWidth, (height_px - spare_rows) / kHeight));
}

std::vector<std::uint8_t> ScaledToFourThree(const std::vector<std::uint8_t>& indices, int k,
                                            int& width, int& height) {
  constexpr int kSourceWidth = 640, kSourceHeight = 350;
  width = kSourceWidth * k;
  height = 480 * k;
  std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height);
  // Too few indices give a picture of the full size, all index 0.
  if (indices.size() < static_cast<std::size_t>(kSourceWidth) * kSourceHeight) return out;
  for (int y = 0; y < height; ++y) {
    // With k = 1, rows 0 and 1 both show source row 0, row 2 shows row 1, and row 479 shows row
    // 349, the last.
    const std::uint8_t* source =
        &indices[static_cast<std::size_t>(y * kSourceHeight / height) * kSourceWidth];
    std::uint8_t* row = &out[static_cast<std::size_t>(y) * width];
    for (int x = 0; x < width; ++x) row[x] = source[x / k];
  }
  return out;
}

bool SpeaksSixel(const std::vector<int>& attributes) {
  return std::ranges::find(attributes, 4) != attributes.end();
}

std::string EncodeSixel(const std::vector<std::uint8_t>& indices, int width, int height,
                        const std::array<std::uint32_t, 16>& palette) {
  std::string out = "\x1bP0;1;0q\"1;1;" + std::to_string(width) + ';' + std::to_string(height);
  for (int i = 0; i < 16; ++i) {
    const std::uint32_t rgb = palette[i];
    out += '#' + std::to_string(i) + ";2;" + std::to_string(Percent((rgb >> 16) & 0xFF)) + ';' +
           std::to_string(Percent((rgb >> 8) & 0xFF)) + ';' + std::to_string(Percent(rgb & 0xFF));
  }
  // The string is still ended here, or the terminal would take later output as picture data.
  if (indices.size() < static_cast<std::size_t>(width) * height) return out + "\x1b\\";
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(width));
  for (int band = 0; band * kBand < height; ++band) {
    const int top = band * kBand;
    // The last band may be shorter: 350 rows make 58 full bands and one of 2.
    const int rows = std::min(kBand, height - top);
    std::array<bool, 16> present{};
    for (int y = top; y < top + rows; ++y) {
      for (int x = 0; x < width; ++x) present[indices[y * width + x] & 15] = true;
    }
    bool first = true;
    for (int colour = 0; colour < 16; ++colour) {
      if (!present[colour]) continue;
      std::ranges::fill(bits, 0);
      int last = -1;  // the last column this colour touches
      for (int y = top; y < top + rows; ++y) {
        for (int x = 0; x < width; ++x) {
          if ((indices[y * width + x] & 15) == colour) {
            // The band's top pixel is the lowest bit.
            bits[x] |= static_cast<std::uint8_t>(1 << (y - top));
            last = std::max(last, x);
          }
        }
      }
      if (!first) out += '$';  // back to the band's first column for the next colour
      first = false;
      out += '#' + std::to_string(colour);
      int x = 0;
      // Columns past the colour's last one are not sent.
      while (x <= last) {
        int end = x;
        while (end <= last && bits[end] == bits[x]) ++end;
        // Six bits give 0 to 63, so the characters run from '?' to '~'.
        AppendRun(out, static_cast<char>('?' + bits[x]), end - x);
        x = end;
      }
    }
    out += '-';
  }
  return out + "\x1b\\";
}

}  // namespace zorvan

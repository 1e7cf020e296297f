// SPDX-License-Identifier: GPL-3.0-or-later
// Builds planar images for the tests: width and height words, then per row the four colour
// planes of ceil(width / 8) bytes, leftmost pixel in the high bit, packed two bytes a word.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace zorvan {

inline std::vector<std::uint8_t> PlanarBytes(int width, int height,
                                             const std::function<int(int, int)>& colour) {
  std::vector<std::uint8_t> bytes = {
      static_cast<std::uint8_t>(width & 0xFF), static_cast<std::uint8_t>(width >> 8),
      static_cast<std::uint8_t>(height & 0xFF), static_cast<std::uint8_t>(height >> 8)};
  const int plane_bytes = (width + 7) / 8;
  for (int y = 0; y < height; ++y) {
    for (int plane = 0; plane < 4; ++plane) {
      for (int b = 0; b < plane_bytes; ++b) {
        std::uint8_t byte = 0;
        for (int bit = 0; bit < 8; ++bit) {
          int x = b * 8 + bit;
          if (x < width && (colour(x, y) >> plane & 1)) byte |= 0x80 >> bit;
        }
        bytes.push_back(byte);
      }
    }
  }
  return bytes;
}

inline std::vector<std::uint16_t> Words(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::uint16_t> words((bytes.size() + 1) / 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    words[i / 2] |= static_cast<std::uint16_t>(bytes[i] << (i % 2 ? 8 : 0));
  }
  return words;
}

}  // namespace zorvan

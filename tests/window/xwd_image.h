// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures xwd takes (the X Window Dump format), read into 0xRRGGBB pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvan {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row-major
  std::uint32_t At(int x, int y) const { return pixels[y * width + x]; }
};

// Reads a dump of 24 or 32 bits a pixel in the Z format (what a true-colour display gives);
// nothing, with *error saying why, for any other.
std::optional<RgbImage> ReadXwd(std::string_view bytes, std::string* error);

}  // namespace zorvan

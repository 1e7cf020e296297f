// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/datagen/sheet.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "console/ega_palette.h"
#include "console/png/png.h"

namespace zorvan::datagen {

// Lays a font's glyphs out in two rows of 13 on one indexed picture, enlarges each by repeating
// its pixels, and writes the result as a PNG file.
void WriteGlyphSheet(const GlyphSet& glyphs, int scale, const std::filesystem::path& png_path) {
  constexpr std::uint8_t kFrame = 8;  // dark grey
  const int gap = 4;
  const int cell = kGlyphSize * scale;
  // One gap precedes each cell and one closes the row: at scale 4 the sheet is 1304 by 204 pixels.
  const int width = 13 * (cell + gap) + gap, height = 2 * (cell + gap) + gap;
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(width) * height, kFrame);
  for (int g = 0; g < kGlyphsPerFont; ++g) {
    const int ox = gap + (g % 13) * (cell + gap), oy = gap + (g / 13) * (cell + gap);
    for (int y = 0; y < cell; ++y) {
      for (int x = 0; x < cell; ++x) {
        // The mask keeps each index within 16 colours.
        indices[(oy + y) * width + ox + x] = glyphs[g].At(x / scale, y / scale) & 15;
      }
    }
  }
  const std::vector<std::uint8_t> png = EncodeIndexedPng(width, height, indices, kEgaPalette);
  std::ofstream out(png_path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // A failed open also ends here, because the write then fails too.
  if (!out) throw std::runtime_error("cannot write " + png_path.string());
}

}  // namespace zorvan::datagen

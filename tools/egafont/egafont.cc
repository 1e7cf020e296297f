// SPDX-License-Identifier: GPL-3.0-or-later
// Turns the outline of the EGA 8x14 font into the console's committed glyph table: each code
// page 437 code is looked up by the character it shows, rendered by FreeType in monochrome at
// a 16 pixel em (the outline's pixel grid: one font unit square per pixel, 14 rows a cell) and
// written as 14 bytes, the leftmost pixel in the high bit.
//
//   egafont FONT.ttf OUT.inc [SHEET.pgm]
//
// SHEET is a 16x16 sheet of all 256 glyphs, to look at.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "console/cp437.h"

namespace {

constexpr int kWidth = 8;
constexpr int kHeight = 14;
constexpr int kEmPixels = 16;

using Glyph = std::array<unsigned char, kHeight>;

bool PixelSet(const FT_Bitmap& bitmap, int x, int y) {
  const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
  return (row[x / 8] >> (7 - x % 8)) & 1;
}

// The cell of one glyph, placed by the font's ascender: the cell's top row is the ascender.
bool RenderGlyph(FT_Face face, char32_t ch, int ascender, Glyph& glyph, std::string& problem) {
  glyph.fill(0);
  if (ch == 0 || ch == 0x20 || ch == 0xA0) return true;  // blanks
  const FT_UInt index = FT_Get_Char_Index(face, ch);
  if (index == 0) {
    problem = "no glyph";
    return false;
  }
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME)) {
    problem = "cannot render";
    return false;
  }
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  for (unsigned y = 0; y < bitmap.rows; ++y) {
    for (unsigned x = 0; x < bitmap.width; ++x) {
      if (!PixelSet(bitmap, static_cast<int>(x), static_cast<int>(y))) continue;
      const int cx = slot->bitmap_left + static_cast<int>(x);
      const int cy = ascender - slot->bitmap_top + static_cast<int>(y);
      if (cx < 0 || cx >= kWidth || cy < 0 || cy >= kHeight) {
        problem = "pixel outside the 8x14 cell";
        return false;
      }
      glyph[cy] |= static_cast<unsigned char>(0x80 >> cx);
    }
  }
  return true;
}

void WriteTable(std::ostream& out, const std::vector<Glyph>& glyphs, const char* font) {
  std::string name = font;
  if (const auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
  out << "// SPDX-License-Identifier: CC-BY-SA-4.0\n"
      << "// The 8x14 glyphs of code page 437, made by tools/egafont from " << name
      << ".\n// Licence: see EGA_FONT_LICENSE beside this file. Do not edit by hand.\n";
  for (int code = 0; code < 256; ++code) {
    out << "{";
    for (int row = 0; row < kHeight; ++row) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", glyphs[code][row]);
      out << hex << (row + 1 < kHeight ? ", " : "");
    }
    char comment[16];
    std::snprintf(comment, sizeof comment, "  // %02X", code);
    out << "}," << comment << "\n";
  }
}

void WriteSheet(std::ostream& out, const std::vector<Glyph>& glyphs) {
  // Each glyph in a 10x16 box (one pixel of grey around it), so the cell edges show.
  constexpr int kBoxW = kWidth + 2, kBoxH = kHeight + 2;
  out << "P5\n" << 16 * kBoxW << " " << 16 * kBoxH << "\n255\n";
  for (int y = 0; y < 16 * kBoxH; ++y) {
    for (int x = 0; x < 16 * kBoxW; ++x) {
      const int code = (y / kBoxH) * 16 + x / kBoxW;
      const int gx = x % kBoxW - 1, gy = y % kBoxH - 1;
      unsigned char shade = 96;
      if (gx >= 0 && gx < kWidth && gy >= 0 && gy < kHeight) {
        shade = (glyphs[code][gy] >> (7 - gx)) & 1 ? 255 : 0;
      }
      out.put(static_cast<char>(shade));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::cerr << "usage: egafont FONT.ttf OUT.inc [SHEET.pgm]\n";
    return 1;
  }
  FT_Library library;
  FT_Face face;
  if (FT_Init_FreeType(&library) || FT_New_Face(library, argv[1], 0, &face)) {
    std::cerr << "egafont: cannot open the font " << argv[1] << "\n";
    return 1;
  }
  if (FT_Set_Pixel_Sizes(face, 0, kEmPixels)) {
    std::cerr << "egafont: " << argv[1] << " cannot be sized to " << kEmPixels << " pixels\n";
    return 1;
  }
  // The ascender in whole pixels: the font's units scaled to the 16 pixel em.
  const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
  std::vector<Glyph> glyphs(256);
  int failures = 0;
  for (int code = 0; code < 256; ++code) {
    const char32_t ch = zorvan::Cp437ToUnicode(static_cast<std::uint8_t>(code));
    std::string problem;
    if (!RenderGlyph(face, ch, ascender, glyphs[code], problem)) {
      std::fprintf(stderr, "egafont: code %d (U+%04X): %s\n", code, static_cast<unsigned>(ch),
                   problem.c_str());
      ++failures;
    }
  }
  if (failures) return 2;
  std::ofstream table(argv[2]);
  WriteTable(table, glyphs, argv[1]);
  if (argc == 4) {
    std::ofstream sheet(argv[3], std::ios::binary);
    WriteSheet(sheet, glyphs);
  }
  return table ? 0 : 1;
}

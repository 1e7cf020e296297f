// SPDX-License-Identifier: GPL-3.0-or-later
// Glyph images as the console draws them: 24x24 pixels of the 16 colours, 26 to a font, and
// the font file, a memory image of the 7592 bytes of one font.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zorvan::datagen {

inline constexpr int kGlyphSize = 24;
inline constexpr int kGlyphsPerFont = 26;
inline constexpr int kGlyphBytes = 292;  // two size words, then 24 rows of 4 planes of 3 bytes
inline constexpr int kFontBytes = kGlyphsPerFont * kGlyphBytes;  // 7592

// Colour indices 0-15; 0 is the black of the screen around a glyph.
struct GlyphImage {
  std::array<std::uint8_t, kGlyphSize * kGlyphSize> pixels{};
  std::uint8_t& At(int x, int y) { return pixels[y * kGlyphSize + x]; }
  std::uint8_t At(int x, int y) const { return pixels[y * kGlyphSize + x]; }
  bool operator==(const GlyphImage&) const = default;
};

// The glyphs of a font, glyph 0 for the letter A.
using GlyphSet = std::array<GlyphImage, kGlyphsPerFont>;

// The 292 bytes of one glyph: width and height as little-endian 16-bit words, then for each
// row the four colour planes, plane 0 (colour bit 0) first, 3 bytes each, the leftmost pixel
// in the high bit of the first byte.
std::string EncodeGlyph(const GlyphImage& glyph);
GlyphImage DecodeGlyph(const std::string& bytes, std::size_t at);

// The font file: the memory-image header (0xFD, segment, offset and length as little-endian
// 16-bit words), the 7592 bytes of the 26 glyphs, and the end-of-file byte 0x1A.
std::string EncodeFontFile(const GlyphSet& glyphs);

}  // namespace zorvan::datagen

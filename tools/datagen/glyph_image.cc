// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/datagen/glyph_image.h"

namespace zorvan::datagen {
namespace {

// Converts glyph images to and from the planar byte form of a font file. EncodeFontFile wraps one
// EncodeGlyph result per glyph in a header and an end byte, and DecodeGlyph reverses EncodeGlyph
// for one glyph.
void PutWord(std::string& out, int word) {
  out += static_cast<char>(word & 0xFF);
  out += static_cast<char>((word >> 8) & 0xFF);
}

}  // namespace

std::string EncodeGlyph(const GlyphImage& glyph) {
  std::string out;
  PutWord(out, kGlyphSize);
  PutWord(out, kGlyphSize);
  for (int y = 0; y < kGlyphSize; ++y) {
    for (int plane = 0; plane < 4; ++plane) {
      for (int byte = 0; byte < kGlyphSize / 8; ++byte) {
        int bits = 0;
        for (int bit = 0; bit < 8; ++bit) {
          // A pixel of colour 5 at x = 10 sets bit 0x20 of byte 1 in planes 0 and 2.
          if ((glyph.At(byte * 8 + bit, y) >> plane) & 1) bits |= 0x80 >> bit;
        }
        out += static_cast<char>(bits);
      }
    }
  }
  return out;
}

GlyphImage DecodeGlyph(const std::string& bytes, std::size_t at) {
  GlyphImage glyph;
  // Skips the two size words without reading them; `bytes` must hold a full 292 bytes from `at`.
  std::size_t p = at + 4;
  for (int y = 0; y < kGlyphSize; ++y) {
    for (int plane = 0; plane < 4; ++plane) {
      for (int byte = 0; byte < kGlyphSize / 8; ++byte) {
        const auto bits = static_cast<unsigned char>(bytes[p++]);
        for (int bit = 0; bit < 8; ++bit) {
          // Each plane adds one colour bit, which relies on the pixels starting at 0.
          if (bits & (0x80 >> bit)) glyph.At(byte * 8 + bit, y) |= 1 << plane;
        }
      }
    }
  }
  return glyph;
}

std::string EncodeFontFile(const GlyphSet& glyphs) {
  std::string out;
  out += static_cast<char>(0xFD);
  PutWord(out, 0);  // segment and offset of the block it was saved from: none of ours
  PutWord(out, 0);
  PutWord(out, kFontBytes);
  for (const GlyphImage& glyph : glyphs) out += EncodeGlyph(glyph);
  out += static_cast<char>(0x1A);
  return out;
}

}  // namespace zorvan::datagen

// SPDX-License-Identifier: GPL-3.0-or-later
// The outline fonts of Debian that the glyphs are rendered from, through FreeType: the Chinese
// characters and the Latin capitals of the title fonts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/datagen/glyph_image.h"

namespace zorvan::datagen {

// The grey levels of one rendered character, cropped to its ink.
struct Coverage {
  int width = 0;
  int height = 0;
  int left = 0;                      // from the pen position to the first column of ink
  int top = 0;                       // from the baseline up to the first row of ink
  std::vector<std::uint8_t> values;  // 0 (no ink) to 255, row-major
  std::uint8_t At(int x, int y) const { return values[y * width + x]; }
};

// How grey levels become colours: the colour of a pixel of the glyph from its coverage and its
// place in the cell. Coverage 0 must give colour 0.
using Ink = std::function<std::uint8_t(int coverage, int x, int y)>;

class OutlineFont {
 public:
  ~OutlineFont();
  OutlineFont(const OutlineFont&) = delete;
  OutlineFont& operator=(const OutlineFont&) = delete;

  // Opens `file_name`, found under one of `dirs` (searched through their subfolders); in a
  // font collection, the face of family `family` (any face when empty). Throws
  // std::runtime_error naming the file when it is not found or cannot be read.
  static std::unique_ptr<OutlineFont> Open(const std::vector<std::filesystem::path>& dirs,
                                           const std::string& file_name, const std::string& family);

  bool Has(char32_t ch) const;
  // The character at a size of `pixels` per em, its width scaled by `narrow` (1 keeps it).
  Coverage Render(char32_t ch, int pixels, double narrow = 1.0) const;
  // The character at the largest size from `pixels` down whose ink fits in width x height.
  Coverage RenderFitting(char32_t ch, int pixels, int width, int height) const;
  // The character at `pixels` per em, made narrower until its ink is at most `width` wide.
  Coverage RenderNarrowed(char32_t ch, int pixels, int width) const;

  const std::string& Description() const { return description_; }

 private:
  OutlineFont() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string description_;
};

// The character's ink centred in the cell.
GlyphImage PlaceCentred(const Coverage& coverage, const Ink& ink);
// The ink centred across the cell, standing on the row `baseline` (Latin capitals).
GlyphImage PlaceOnBaseline(const Coverage& coverage, int baseline, const Ink& ink);

}  // namespace zorvan::datagen

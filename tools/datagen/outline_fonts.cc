// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/datagen/outline_fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zorvan::datagen {

// The destructor releases the face before the library it was opened from, since FT_Done_FreeType
// also destroys the faces still open. A null handle is skipped, so an Open that throws half way
// cleans up too.
struct OutlineFont::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~Impl() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

// Defined here, where Impl is complete, because the unique_ptr must be able to delete it.
OutlineFont::~OutlineFont() = default;

namespace {

// The first folder that holds the name wins, and a file directly in a folder comes before one in
// its subfolders. Errors go into `error` instead of being thrown, so a folder that is absent is
// passed over. An empty path means not found.
std::filesystem::path FindFile(const std::vector<std::filesystem::path>& dirs,
                               const std::string& file_name) {
  for (const auto& dir : dirs) {
    std::error_code error;
    if (std::filesystem::exists(dir / file_name, error)) return dir / file_name;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
      if (it->path().filename() == file_name) return it->path();
    }
  }
  return {};
}

}  // namespace

std::unique_ptr<OutlineFont> OutlineFont::Open(const std::vector<std::filesystem::path>& dirs,
                                               const std::string& file_name,
                                               const std::string& family) {
  const auto path = FindFile(dirs, file_name);
  if (path.empty()) {
    throw std::runtime_error("font " + file_name +
                             " not found (install the Debian package named in data/README.md)");
  }
  std::unique_ptr<OutlineFont> font(new OutlineFont());
  font->impl_ = std::make_unique<Impl>();
  if (FT_Init_FreeType(&font->impl_->library) != 0) throw std::runtime_error("FreeType fails");
  FT_Face face = nullptr;
  if (FT_New_Face(font->impl_->library, path.c_str(), 0, &face) != 0) {
    throw std::runtime_error("font " + file_name + " cannot be read");
  }
  const FT_Long faces = face->num_faces;
  // Each turn closes the face at `index` and opens the next one. With three faces and the family
  // on the last, faces 0 and 1 are closed and 2 is kept. An empty family skips the loop and keeps
  // face 0.
  for (FT_Long index = 0; !family.empty() && family != face->family_name; ++index) {
    FT_Done_Face(face);
    face = nullptr;
    if (index + 1 >= faces ||
        FT_New_Face(font->impl_->library, path.c_str(), index + 1, &face) != 0) {
      throw std::runtime_error("font " + file_name + " holds no face of family " + family);
    }
  }
  // The face is handed to Impl after the search, so a throw in the loop cannot make the destructor
  // close a face twice.
  font->impl_->face = face;
  font->description_ = file_name + " (" + face->family_name + " " + face->style_name + ")";
  return font;
}

bool OutlineFont::Has(char32_t ch) const { return FT_Get_Char_Index(impl_->face, ch) != 0; }

Coverage OutlineFont::Render(char32_t ch, int pixels, double narrow) const {
  FT_Face face = impl_->face;
  // FreeType takes 16.16 fixed point, where 0x10000 is 1: a `narrow` of 0.8 becomes 52429. Only
  // the horizontal scale changes.
  FT_Matrix matrix{static_cast<FT_Fixed>(std::lround(narrow * 0x10000)), 0, 0, 0x10000};
  // The transform stays on the face and is applied when a glyph is loaded, so it is set on every
  // call, before FT_Load_Char; otherwise a narrowed render would affect the next one.
  FT_Set_Transform(face, &matrix, nullptr);
  if (FT_Set_Pixel_Sizes(face, 0, pixels) != 0 ||
      FT_Load_Char(face, ch, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
    throw std::runtime_error(description_ + ": cannot render U+" + std::to_string(ch));
  }
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  // Crop to the rows and columns that hold ink.
  int x0 = bitmap.width, y0 = bitmap.rows, x1 = -1, y1 = -1;
  for (int y = 0; y < static_cast<int>(bitmap.rows); ++y) {
    for (int x = 0; x < static_cast<int>(bitmap.width); ++x) {
      if (bitmap.buffer[y * bitmap.pitch + x] != 0) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
    }
  }
  Coverage c;
  // x1 is still -1 when no pixel held ink, as for a blank: the result is then an empty Coverage of
  // width and height 0.
  if (x1 < 0) return c;
  c.width = x1 - x0 + 1;
  c.height = y1 - y0 + 1;
  c.left = face->glyph->bitmap_left + x0;
  // Rows cut from the top lower the height above the baseline: a bitmap_top of 12 with two empty
  // rows gives 10.
  c.top = face->glyph->bitmap_top - y0;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) c.values.push_back(bitmap.buffer[y * bitmap.pitch + x]);
  }
  return c;
}

Coverage OutlineFont::RenderFitting(char32_t ch, int pixels, int width, int height) const {
  // The size drops by one pixel per turn. At 6 or below the render is returned even if it does not
  // fit, which ends the loop.
  for (int size = pixels;; --size) {
    Coverage c = Render(ch, size);
    if ((c.width <= width && c.height <= height) || size <= 6) return c;
  }
}

Coverage OutlineFont::RenderNarrowed(char32_t ch, int pixels, int width) const {
  Coverage c = Render(ch, pixels);
  for (double narrow = 1.0; c.width > width && narrow > 0.25;) {
    // The ratio aims straight at the wanted width: ink 20 wide for 16 gives 0.8. Rounding may
    // leave it too wide, so each turn takes off at least 0.01.
    narrow = std::min(narrow - 0.01, narrow * width / c.width);
    c = Render(ch, pixels, narrow);
  }
  return c;
}

namespace {

GlyphImage Place(const Coverage& coverage, int x0, int y0, const Ink& ink) {
  GlyphImage glyph;
  for (int y = 0; y < coverage.height; ++y) {
    for (int x = 0; x < coverage.width; ++x) {
      const int gx = x0 + x, gy = y0 + y;
      // Ink that falls outside the cell is cut off, so callers may pass negative offsets.
      if (gx < 0 || gy < 0 || gx >= kGlyphSize || gy >= kGlyphSize) continue;
      const int value = coverage.At(x, y);
      glyph.At(gx, gy) = value == 0 ? 0 : ink(value, gx, gy);
    }
  }
  return glyph;
}

}  // namespace

GlyphImage PlaceCentred(const Coverage& coverage, const Ink& ink) {
  // An odd spare pixel goes to the right and the bottom: 5 spare columns leave 2 on the left.
  return Place(coverage, (kGlyphSize - coverage.width) / 2, (kGlyphSize - coverage.height) / 2,
               ink);
}

GlyphImage PlaceOnBaseline(const Coverage& coverage, int baseline, const Ink& ink) {
  // With a baseline of 13 and a top of 10, the first row of ink lands on row 3.
  return Place(coverage, (kGlyphSize - coverage.width) / 2, baseline - coverage.top, ink);
}

}  // namespace zorvan::datagen

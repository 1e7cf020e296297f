// SPDX-License-Identifier: GPL-3.0-or-later
// PutBlock: the 16-colour planar images of the graphics mode. An image is two words, its width
// and height in pixels, then for each row its four colour planes (plane 0, colour bit 0,
// first), each plane ceil(width / 8) bytes with the leftmost pixel in the high bit. The bytes
// are those of the words as loaded, each word's low byte first.
#include <algorithm>
#include <bit>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/glyph_table.h"
#include "console/pixel_bytes.h"
#include "console/screen_text.h"

namespace zorvan {

namespace {

constexpr int kPlanes = 4;

}  // namespace

void Console::PutBlock(int x, int y, std::span<const std::uint16_t> block, int first) {
  // A block loaded from a file is named by it: the file is what needs mending.
  // A block of no file is the program's own.
  auto fail = [&](ConsoleErrorCode code, std::vector<std::string> values) {
    const auto it = image_files_.find(block.data());
    const bool named = it != image_files_.end();
    values.insert(values.begin(), named ? "\"" + it->second.name + "\"" : std::string());
    if (!named) {
      const std::string message = FillForm(EnglishForm(code), values);
      throw ConsoleError("PutBlock" + message.substr(message.find(':')));
    }
    throw ConsoleError(code, std::move(values));
  };
  if (first < 0 || static_cast<std::size_t>(first) + 2 > block.size()) {
    fail(ConsoleErrorCode::kNoImageAtWord, {std::to_string(first), std::to_string(block.size())});
  }
  const int width = block[first];
  const int height = block[first + 1];
  const std::size_t plane_bytes = (static_cast<std::size_t>(width) + 7) / 8;
  const std::size_t row_bytes = plane_bytes * kPlanes;
  const std::size_t start = (static_cast<std::size_t>(first) + 2) * 2;
  if (start + row_bytes * height > block.size() * 2) {
    fail(ConsoleErrorCode::kImagePastBlock, {std::to_string(width), std::to_string(height),
                                             std::to_string(first), std::to_string(block.size())});
  }
  if (screen_.mode != kGraphicsMode) return;
  const auto table = glyph_tables_.find(block.data());
  const void* glyph_table = table == glyph_tables_.end() ? nullptr : table->second.get();
  const std::span<const std::uint16_t> image = block.subspan(first, 2 + row_bytes * height / 2);
  if (last_put_.version == screen_.version && last_put_.block == block.data() && last_put_.x == x &&
      last_put_.y == y && last_put_.first == first && last_put_.glyph_table.get() == glyph_table &&
      std::ranges::equal(last_put_.words, image)) {
    last_put_.version = ++screen_.version;
    return;
  }
  if (!DrawBlock(x, y, width, height, image)) return;
  if (glyph_table != nullptr && first % kGlyphWords == 0) {
    // A glyph of a font with a table is also its text, where it stands.
    const auto& entry = (*table->second)[first / kGlyphWords];
    if (entry) {
      screen_.glyphs.push_back(
          GlyphText{x, y, width, height, entry->kind, entry->text, entry->words});
    }
  }
  last_put_.block = block.data();
  last_put_.x = x;
  last_put_.y = y;
  last_put_.first = first;
  last_put_.glyph_table = table == glyph_tables_.end() ? nullptr : table->second;
  last_put_.version = screen_.version;
  last_put_.words.assign(image.begin(), image.end());
}

bool Console::DrawBlock(int x, int y, int width, int height, std::span<const std::uint16_t> image) {
  const std::size_t plane_bytes = (static_cast<std::size_t>(width) + 7) / 8;
  const std::size_t row_bytes = plane_bytes * kPlanes;
  const std::size_t start = 4;  // past the width and the height
  const int x0 = std::max(x, 0);
  const int y0 = std::max(y, 0);
  const int x1 = std::min(x + width, kPixelWidth) - 1;
  const int y1 = std::min(y + height, kPixelHeight) - 1;
  if (x0 > x1 || y0 > y1) return false;
  // The image's columns drawn, from its left edge: whole bytes of eight pixels, the first and
  // last of them cut where the screen's edges clip the image.
  const int first_column = x0 - x;
  const int last_column = x1 - x;
  const int first_group = first_column / 8;
  const int last_group = last_column / 8;
  const std::uint8_t* bytes = nullptr;
  std::vector<std::uint8_t> copied;
  if constexpr (std::endian::native == std::endian::little) {
    bytes = reinterpret_cast<const std::uint8_t*>(image.data());
  } else {
    copied.resize(image.size() * 2);
    // Each word's low byte first, as the file holds them.
    for (std::size_t i = 0; i < copied.size(); ++i) {
      const std::uint16_t word = image[i / 2];
      copied[i] = static_cast<std::uint8_t>(i % 2 == 0 ? word & 0xFF : word >> 8);
    }
    bytes = copied.data();
  }
  for (int py = y0; py <= y1; ++py) {
    const std::uint8_t* row = bytes + start + row_bytes * (py - y);
    std::uint8_t* line = &screen_.Pixel(0, py);
    for (int group = first_group; group <= last_group; ++group) {
      const std::uint64_t pixels =
          PlanePixels(row[group], row[plane_bytes + group], row[2 * plane_bytes + group],
                      row[3 * plane_bytes + group]);
      if (group != first_group && group != last_group) {
        StorePixels(pixels, line + (x + 8 * group));
        continue;
      }
      const int from = std::max(first_column - 8 * group, 0);
      const int to = std::min(last_column - 8 * group + 1, 8);
      StorePixels(pixels, line + (x + 8 * group + from), from, to);
    }
  }
  ForgetTextUnder(screen_, x0, y0, x1, y1);
  return true;
}

}  // namespace zorvan

// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/headless/png.h"

#include <string_view>

#include "console/devices/headless/deflate.h"

namespace zorvan {
namespace {

// Builds a whole PNG in memory from palette indices. EncodeIndexedPng prepares the header, the
// palette and the packed rows, and PutChunk frames each with its length and the Crc32 of its type
// and data. The rows go through ZlibCompress, which is given the row size so that it can match a
// row with the one above.
std::uint32_t Crc32(std::span<const std::uint8_t> data) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const std::uint8_t byte : data) crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, std::string_view type,
              std::span<const std::uint8_t> data) {
  Put32(out, static_cast<std::uint32_t>(data.size()));
  // Taken after the length is written, because the checksum covers the type and the data but not
  // the length.
  const std::size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  Put32(out, Crc32(std::span(out).subspan(start)));
}

}  // namespace

std::vector<std::uint8_t> EncodeIndexedPng(int width, int height,
                                           std::span<const std::uint8_t> indices,
                                           const std::array<std::uint32_t, 16>& palette) {
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  Put32(header, static_cast<std::uint32_t>(width));
  Put32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {4, 3, 0, 0, 0});  // 4 bits, palette, deflate, filter 0, no interlace
  PutChunk(png, "IHDR", header);

  std::vector<std::uint8_t> colours;
  for (const std::uint32_t rgb : palette) {
    colours.insert(colours.end(),
                   {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                    static_cast<std::uint8_t>(rgb)});
  }
  PutChunk(png, "PLTE", colours);

  // Each row: filter type 0, then two pixels a byte, the left one in the high nibble.
  const std::size_t row_bytes = 1 + (static_cast<std::size_t>(width) + 1) / 2;
  // The zero fill also sets each row's filter byte. A width of 5 gives rows of 4 bytes: the filter
  // byte and three of pixels.
  std::vector<std::uint8_t> rows(row_bytes * static_cast<std::size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = &rows[static_cast<std::size_t>(y) * row_bytes + 1];
    for (int x = 0; x < width; ++x) {
      // The mask keeps a larger index from spilling into the neighbouring pixel's nibble. indices
      // must hold width times height entries.
      const std::uint8_t index = indices[static_cast<std::size_t>(y) * width + x] & 15;
      // Pixels 5 and 12 make 0x5C; an odd width leaves the last low nibble 0.
      row[x / 2] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
    }
  }
  PutChunk(png, "IDAT", ZlibCompress(rows, row_bytes));
  PutChunk(png, "IEND", {});
  return png;
}

}  // namespace zorvan

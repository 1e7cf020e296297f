// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/png/png.h"

#include "console/png/fast_deflate.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <bit>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace zorvan {
namespace {

void Put32(std::uint8_t* out, std::uint32_t value) {
  out[0] = static_cast<std::uint8_t>(value >> 24);
  out[1] = static_cast<std::uint8_t>(value >> 16);
  out[2] = static_cast<std::uint8_t>(value >> 8);
  out[3] = static_cast<std::uint8_t>(value);
}

void Append32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.resize(out.size() + 4);
  Put32(out.data() + out.size() - 4, value);
}

// Closes the chunk whose length field stands at start: its length, then the CRC-32 of its
// type and data.
void EndChunk(std::vector<std::uint8_t>& out, std::size_t start) {
  const std::size_t data = out.size() - start - 8;
  Put32(out.data() + start, static_cast<std::uint32_t>(data));
  Append32(out, Crc32(0, std::span(out).subspan(start + 4, data + 4)));
}

// Opens a chunk of type: a length to be filled in, then the type. Returns where it starts.
std::size_t StartChunk(std::vector<std::uint8_t>& out, std::string_view type) {
  const std::size_t start = out.size();
  Append32(out, 0);
  out.insert(out.end(), type.begin(), type.end());
  return start;
}

}  // namespace

void PackIndexedRows(int width, int height, std::span<const std::uint8_t> indices,
                     std::span<std::uint8_t> rows) {
  const std::size_t row_bytes = IndexedRowBytes(width);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* from = indices.data() + static_cast<std::size_t>(y) * width;
    std::uint8_t* row = rows.data() + static_cast<std::size_t>(y) * row_bytes;
    *row++ = 0;
    int x = 0;
#if defined(__SSE2__)
    // Sixteen pixels at a time: each 16-bit lane holds p0 (low byte) and p1 (high byte), and
    // becomes p0 << 4 | p1; two registers of lanes pack into sixteen bytes.
    const __m128i low_nibbles = _mm_set1_epi8(0x0F);
    const __m128i low_bytes = _mm_set1_epi16(0x00FF);
    auto pairs = [&](const std::uint8_t* at) {
      const __m128i pixels =
          _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), low_nibbles);
      return _mm_or_si128(_mm_slli_epi16(_mm_and_si128(pixels, low_bytes), 4),
                          _mm_srli_epi16(pixels, 8));
    };
    for (; x + 32 <= width; x += 32) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x / 2),
                       _mm_packus_epi16(pairs(from + x), pairs(from + x + 16)));
    }
#endif
    for (; x + 1 < width; x += 2)
      row[x / 2] = static_cast<std::uint8_t>(((from[x] & 15) << 4) | (from[x + 1] & 15));
    if (x < width) row[x / 2] = static_cast<std::uint8_t>((from[x] & 15) << 4);
  }
}

// The zlib stream of the rows, from igzip at its lowest level: screens are long runs of one
// colour, which it makes as small as zlib's run-length search does, several times faster.
struct IndexedPngEncoder::Deflater {
  FastDeflate deflate;
};

IndexedPngEncoder::IndexedPngEncoder() : deflater_(std::make_unique<Deflater>()) {}

IndexedPngEncoder::~IndexedPngEncoder() = default;

std::span<const std::uint8_t> IndexedPngEncoder::Encode(
    int width, int height, std::span<const std::uint8_t> rows,
    const std::array<std::uint32_t, 16>& palette) {
  png_.assign({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
  std::size_t chunk = StartChunk(png_, "IHDR");
  Append32(png_, static_cast<std::uint32_t>(width));
  Append32(png_, static_cast<std::uint32_t>(height));
  png_.insert(png_.end(), {4, 3, 0, 0, 0});  // 4 bits, palette, deflate, filter 0, no interlace
  EndChunk(png_, chunk);

  chunk = StartChunk(png_, "PLTE");
  for (const std::uint32_t rgb : palette) {
    png_.insert(png_.end(), {static_cast<std::uint8_t>(rgb >> 16),
                             static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb)});
  }
  EndChunk(png_, chunk);

  chunk = StartChunk(png_, "IDAT");
  deflater_->deflate.Compress(rows.first(IndexedRowBytes(width) * static_cast<std::size_t>(height)),
                              png_);
  EndChunk(png_, chunk);
  EndChunk(png_, StartChunk(png_, "IEND"));
  return png_;
}

std::vector<std::uint8_t> EncodeIndexedPng(int width, int height,
                                           std::span<const std::uint8_t> indices,
                                           const std::array<std::uint32_t, 16>& palette) {
  std::vector<std::uint8_t> rows(IndexedRowBytes(width) * static_cast<std::size_t>(height));
  PackIndexedRows(width, height, indices, rows);
  IndexedPngEncoder encoder;
  const std::span<const std::uint8_t> png = encoder.Encode(width, height, rows, palette);
  return {png.begin(), png.end()};
}

}  // namespace zorvan

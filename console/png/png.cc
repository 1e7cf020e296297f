// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/png/png.h"

#include <zlib.h>

#include <stdexcept>
#include <string_view>

namespace zorvan {
namespace {

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A chunk: its length, its type and data, and the CRC-32 of those.
void PutChunk(std::vector<std::uint8_t>& out, std::string_view type,
              std::span<const std::uint8_t> data) {
  Put32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc =
      crc32(crc32(0L, Z_NULL, 0), out.data() + start, static_cast<uInt>(out.size() - start));
  Put32(out, static_cast<std::uint32_t>(crc));
}

// The zlib stream of the rows. Screens are long runs of one colour: the fastest level, with
// matches looked for in runs only, makes them as small as the general search does, at a
// fraction of the time.
std::vector<std::uint8_t> Compressed(std::span<const std::uint8_t> rows) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) {
    throw std::runtime_error("cannot start the PNG compression");
  }
  std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(rows.size())));
  stream.next_in = const_cast<Bytef*>(rows.data());
  stream.avail_in = static_cast<uInt>(rows.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  if (result != Z_STREAM_END) throw std::runtime_error("cannot compress the PNG rows");
  return out;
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
  std::vector<std::uint8_t> rows(row_bytes * static_cast<std::size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* from = indices.data() + static_cast<std::size_t>(y) * width;
    std::uint8_t* row = &rows[static_cast<std::size_t>(y) * row_bytes + 1];
    int x = 0;
    for (; x + 1 < width; x += 2) {
      row[x / 2] = static_cast<std::uint8_t>(((from[x] & 15) << 4) | (from[x + 1] & 15));
    }
    if (x < width) row[x / 2] = static_cast<std::uint8_t>((from[x] & 15) << 4);
  }
  PutChunk(png, "IDAT", Compressed(rows));
  PutChunk(png, "IEND", {});
  return png;
}

}  // namespace zorvan

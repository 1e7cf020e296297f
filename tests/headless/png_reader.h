// SPDX-License-Identifier: GPL-3.0-or-later
// Reads back the 16-colour PNG shots through zlib: the chunks, their CRCs and the pixels.
#pragma once

#include <zlib.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorvan::testing {

// Turns a 4-bit palette PNG back into one index for each pixel, so that tests can compare it with
// what was encoded. DecodePng walks the chunks, checks each CRC before it uses the body, and
// inflates the gathered IDAT data only after the last chunk. Input it refuses ends in an
// exception.
struct DecodedPng {
  int width = 0;
  int height = 0;
  // 0xRRGGBB; entries that PLTE does not give stay 0.
  std::array<std::uint32_t, 16> palette{};
  std::vector<std::uint8_t> indices;
  std::vector<std::string> chunks;  // their types, in order
};

// Big-endian: 00 00 02 80 is 640. The casts keep the shift by 24 out of signed int.
inline std::uint32_t Be32(const std::vector<std::uint8_t>& data, std::size_t pos) {
  return (std::uint32_t{data.at(pos)} << 24) | (std::uint32_t{data.at(pos + 1)} << 16) |
         (std::uint32_t{data.at(pos + 2)} << 8) | data.at(pos + 3);
}

inline DecodedPng DecodePng(const std::vector<std::uint8_t>& png) {
  static const std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (png.size() < 8 || !std::equal(kSignature, kSignature + 8, png.begin())) {
    throw std::runtime_error("no PNG signature");
  }
  DecodedPng out;
  std::vector<std::uint8_t> compressed;
  int bit_depth = 0, colour_type = 0;
  std::size_t pos = 8;
  while (pos < png.size()) {
    const std::uint32_t length = Be32(png, pos);
    const std::string type(png.begin() + pos + 4, png.begin() + pos + 8);
    const std::uint8_t* body = png.data() + pos + 8;
    // The CRC covers the type and the body but not the length field.
    const uLong crc = crc32(crc32(0, nullptr, 0), png.data() + pos + 4, length + 4);
    if (crc != Be32(png, pos + 8 + length)) throw std::runtime_error("bad CRC in " + type);
    out.chunks.push_back(type);
    if (type == "IHDR") {
      out.width = static_cast<int>(Be32(png, pos + 8));
      out.height = static_cast<int>(Be32(png, pos + 12));
      bit_depth = body[8];
      colour_type = body[9];
    } else if (type == "PLTE") {
      for (std::uint32_t i = 0; i < length / 3 && i < 16; ++i) {
        out.palette[i] = (std::uint32_t{body[3 * i]} << 16) |
                         (std::uint32_t{body[3 * i + 1]} << 8) | body[3 * i + 2];
      }
    } else if (type == "IDAT") {
      // One zlib stream may be split over several IDAT chunks.
      compressed.insert(compressed.end(), body, body + length);
    }
    // Length, type and CRC take 12 bytes: a 13-byte IHDR at 8 puts the next chunk at 33.
    pos += 12 + length;
  }
  if (bit_depth != 4 || colour_type != 3) throw std::runtime_error("not a 4-bit palette PNG");
  // A filter byte, then two pixels a byte, rounded up: width 7 takes 5 bytes.
  const std::size_t row_bytes = 1 + (static_cast<std::size_t>(out.width) + 1) / 2;
  std::vector<std::uint8_t> rows(row_bytes * out.height);
  uLongf size = rows.size();
  if (uncompress(rows.data(), &size, compressed.data(), compressed.size()) != Z_OK ||
      size != rows.size()) {
    throw std::runtime_error("IDAT does not inflate to the rows");
  }
  for (int y = 0; y < out.height; ++y) {
    if (rows[y * row_bytes] != 0) throw std::runtime_error("row filter is not 0");
    for (int x = 0; x < out.width; ++x) {
      const std::uint8_t byte = rows[y * row_bytes + 1 + x / 2];
      // The left pixel is in the high four bits.
      out.indices.push_back(x % 2 == 0 ? byte >> 4 : byte & 15);
    }
  }
  return out;
}

}  // namespace zorvan::testing

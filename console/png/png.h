// SPDX-License-Identifier: GPL-3.0-or-later
// PNG files of the rendered screen: 16 colours, four bits a pixel.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace zorvan {

// The bytes of one PNG row of width four-bit pixels: its filter byte and two pixels a byte.
inline constexpr std::size_t IndexedRowBytes(int width) {
  return 1 + (static_cast<std::size_t>(width) + 1) / 2;
}

// Packs width x height colour indices (row-major, each taken modulo 16) into PNG rows of
// IndexedRowBytes(width) bytes: the filter byte 0, then two pixels a byte, the left one in
// the high nibble. rows must hold height rows.
void PackIndexedRows(int width, int height, std::span<const std::uint8_t> indices,
                     std::span<std::uint8_t> rows);

// Makes PNG files one after another, keeping its compression state and its buffers from one
// to the next so that a file costs no allocation once the first is made.
class IndexedPngEncoder {
 public:
  IndexedPngEncoder();
  ~IndexedPngEncoder();
  IndexedPngEncoder(const IndexedPngEncoder&) = delete;
  IndexedPngEncoder& operator=(const IndexedPngEncoder&) = delete;

  // The PNG of height packed rows (as PackIndexedRows makes them) and the 16 colours as
  // 0xRRGGBB. The bytes stay valid until the next call.
  std::span<const std::uint8_t> Encode(int width, int height, std::span<const std::uint8_t> rows,
                                       const std::array<std::uint32_t, 16>& palette);

 private:
  struct Deflater;
  std::unique_ptr<Deflater> deflater_;
  std::vector<std::uint8_t> png_;
};

// A PNG of width x height colour indices 0-15 (row-major) and the 16 colours as 0xRRGGBB.
std::vector<std::uint8_t> EncodeIndexedPng(int width, int height,
                                           std::span<const std::uint8_t> indices,
                                           const std::array<std::uint32_t, 16>& palette);

}  // namespace zorvan

// SPDX-License-Identifier: GPL-3.0-or-later
// Eight pixels at a time: a byte of bits (the leftmost pixel in the high bit, as the EGA's
// planes and the font hold them) spread into the eight bytes of the screen's pixel row, one
// pixel a byte, so that a drawing writes a word where it wrote eight bytes one by one.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace zorvan {

namespace pixel_bytes {

constexpr std::array<std::uint64_t, 256> MakeSpread() {
  std::array<std::uint64_t, 256> table = {};
  for (int bits = 0; bits < 256; ++bits) {
    std::uint64_t spread = 0;
    for (int i = 0; i < 8; ++i) {
      // Pixel i (from the left) is the byte at address i of the word.
      const int byte = std::endian::native == std::endian::little ? i : 7 - i;
      if (bits & (0x80 >> i)) spread |= std::uint64_t{1} << (8 * byte);
    }
    table[bits] = spread;
  }
  return table;
}

inline constexpr std::array<std::uint64_t, 256> kSpread = MakeSpread();
inline constexpr std::uint64_t kEveryByte = 0x0101010101010101;

}  // namespace pixel_bytes

// The eight pixels of one byte of bits: each 1 or 0, in the order they stand in memory.
inline std::uint64_t SpreadBits(std::uint8_t bits) { return pixel_bytes::kSpread[bits]; }

// The eight pixels of the four plane bytes of the 16-colour planes (plane 0 is colour bit 0).
inline std::uint64_t PlanePixels(std::uint8_t p0, std::uint8_t p1, std::uint8_t p2,
                                 std::uint8_t p3) {
  return SpreadBits(p0) | SpreadBits(p1) << 1 | SpreadBits(p2) << 2 | SpreadBits(p3) << 3;
}

// The eight pixels of one byte of bits in two colours.
inline std::uint64_t TwoColourPixels(std::uint8_t bits, std::uint8_t on, std::uint8_t off) {
  const std::uint64_t mask = SpreadBits(bits) * 0xFF;
  return (mask & (on * pixel_bytes::kEveryByte)) | (~mask & (off * pixel_bytes::kEveryByte));
}

// Stores pixels [from, to) of the eight at out (the pixel row at the first of them).
inline void StorePixels(std::uint64_t pixels, std::uint8_t* out, int from = 0, int to = 8) {
  if (from == 0 && to == 8) {
    std::memcpy(out, &pixels, 8);
    return;
  }
  std::uint8_t bytes[8];
  std::memcpy(bytes, &pixels, 8);
  std::memcpy(out, bytes + from, static_cast<std::size_t>(to - from));
}

}  // namespace zorvan

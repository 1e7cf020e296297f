// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/window/xwd_image.h"

#include <bit>

namespace zorvan {
namespace {

// Turns the bytes of an xwd dump into 0xRRGGBB pixels. ReadXwd takes the header's fields through
// BigEndian32, refuses formats it does not handle, checks that the picture lies within the bytes,
// and only then assembles each pixel and splits it by the header's masks with Channel.
constexpr std::size_t kHeaderFields = 25;
constexpr std::uint32_t kZPixmap = 2;
constexpr std::size_t kColourEntryBytes = 12;

// Does no bounds check: the caller must make sure that at + 4 bytes exist. The cast to unsigned
// char keeps bytes from 0x80 up from being sign-extended.
std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The mask's bits of pixel, scaled to 8 bits.
std::uint32_t Channel(std::uint32_t pixel, std::uint32_t mask) {
  // An empty mask would make the shift 32 and the divisor below 0, both undefined.
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask);
  const std::uint32_t value = (pixel & mask) >> shift;
  // Wide masks keep their top 8 bits; narrow ones are stretched so that full stays full. With mask
  // 0xF800 (5 bits), 31 gives 31 * 255 / 31 = 255 and 16 gives 131.
  return bits >= 8 ? value >> (bits - 8) : value * 255 / ((1u << bits) - 1);
}

}  // namespace

std::optional<RgbImage> ReadXwd(std::string_view bytes, std::string* error) {
  if (bytes.size() < kHeaderFields * 4) {
    *error = "too short for a dump";
    return std::nullopt;
  }
  // The size check above covers fields 0 to 24; the highest read here is 19.
  auto field = [&](int index) { return BigEndian32(bytes, index * 4); };
  const std::uint32_t header_size = field(0);
  const std::uint32_t format = field(2);
  const std::uint32_t width = field(4);
  const std::uint32_t height = field(5);
  const std::uint32_t byte_order = field(7);  // 0: least significant byte first
  const std::uint32_t bits_per_pixel = field(11);
  const std::uint32_t bytes_per_line = field(12);
  const std::uint32_t red_mask = field(14);
  const std::uint32_t green_mask = field(15);
  const std::uint32_t blue_mask = field(16);
  const std::uint32_t colours = field(19);
  if (format != kZPixmap || (bits_per_pixel != 24 && bits_per_pixel != 32)) {
    *error = "not a true-colour dump in the Z format";
    return std::nullopt;
  }
  const std::size_t pixel_bytes = bits_per_pixel / 8;
  // The pixels follow the header and the colour table: a header of 107 bytes with 256 colours puts
  // them at 107 + 3072 = 3179.
  const std::size_t start = header_size + static_cast<std::size_t>(colours) * kColourEntryBytes;
  // The limit of 16384 also keeps y * width + x within an int in RgbImage::At. Rows may be padded,
  // so bytes_per_line may exceed the pixels' bytes but not fall short of them.
  if (width == 0 || height == 0 || width > 16384 || height > 16384 ||
      bytes_per_line < width * pixel_bytes ||
      start + static_cast<std::size_t>(bytes_per_line) * height > bytes.size()) {
    *error = "the picture runs past the end of the dump";
    return std::nullopt;
  }
  RgbImage image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.pixels.resize(static_cast<std::size_t>(width) * height);
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      const std::size_t at = start + static_cast<std::size_t>(y) * bytes_per_line + x * pixel_bytes;
      std::uint32_t pixel = 0;
      for (std::size_t i = 0; i < pixel_bytes; ++i) {
        // The bytes 11 22 33 (hex) make 0x332211 with the least significant byte first, otherwise
        // 0x112233.
        const auto byte = static_cast<unsigned char>(bytes[at + i]);
        pixel |= byte_order == 0 ? static_cast<std::uint32_t>(byte) << (8 * i)
                                 : static_cast<std::uint32_t>(byte) << (8 * (pixel_bytes - 1 - i));
      }
      image.pixels[static_cast<std::size_t>(y) * width + x] = (Channel(pixel, red_mask) << 16) |
                                                              (Channel(pixel, green_mask) << 8) |
                                                              Channel(pixel, blue_mask);
    }
  }
  return image;
}

}  // namespace zorvan

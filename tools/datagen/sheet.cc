// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/datagen/sheet.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorvan::datagen {
namespace {

constexpr std::array<std::uint32_t, 16> kEga = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

std::uint32_t Crc32(const std::string& bytes) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void PutBig(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

void Chunk(std::string& png, const char* type, const std::string& data) {
  PutBig(png, static_cast<std::uint32_t>(data.size()));
  std::string body = std::string(type, 4) + data;
  png += body;
  PutBig(png, Crc32(body));
}

// A zlib stream of stored (uncompressed) blocks.
std::string Stored(const std::string& raw) {
  std::string out = "\x78\x01";
  std::size_t at = 0;
  do {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    out += static_cast<char>(at + n == raw.size() ? 1 : 0);
    out += static_cast<char>(n & 0xFF);
    out += static_cast<char>(n >> 8);
    out += static_cast<char>(~n & 0xFF);
    out += static_cast<char>((~n >> 8) & 0xFF);
    out += raw.substr(at, n);
    at += n;
  } while (at < raw.size());
  std::uint32_t a = 1, b = 0;
  for (unsigned char c : raw) a = (a + c) % 65521, b = (b + a) % 65521;
  PutBig(out, (b << 16) | a);
  return out;
}

}  // namespace

void WriteGlyphSheet(const GlyphSet& glyphs, int scale, const std::filesystem::path& png_path) {
  const int gap = 4;
  const int cell = kGlyphSize * scale;
  const int width = 13 * (cell + gap) + gap, height = 2 * (cell + gap) + gap;
  std::vector<std::uint32_t> rgb(width * height, 0x303030);
  for (int g = 0; g < kGlyphsPerFont; ++g) {
    const int ox = gap + (g % 13) * (cell + gap), oy = gap + (g / 13) * (cell + gap);
    for (int y = 0; y < cell; ++y) {
      for (int x = 0; x < cell; ++x) {
        rgb[(oy + y) * width + ox + x] = kEga[glyphs[g].At(x / scale, y / scale) & 15];
      }
    }
  }
  std::string raw;
  for (int y = 0; y < height; ++y) {
    raw += '\0';
    for (int x = 0; x < width; ++x) {
      const std::uint32_t c = rgb[y * width + x];
      raw += static_cast<char>(c >> 16), raw += static_cast<char>((c >> 8) & 0xFF);
      raw += static_cast<char>(c & 0xFF);
    }
  }
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  PutBig(header, width);
  PutBig(header, height);
  header += std::string("\x08\x02\x00\x00\x00", 5);
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", Stored(raw));
  Chunk(png, "IEND", "");
  std::ofstream out(png_path, std::ios::binary);
  out << png;
  if (!out) throw std::runtime_error("cannot write " + png_path.string());
}

}  // namespace zorvan::datagen

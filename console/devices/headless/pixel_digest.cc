// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/headless/pixel_digest.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

#include <vector>

#include "console/devices/headless/shot_rows.h"
#include "console/png/png.h"
#include "console/screen.h"

namespace zorvan {
namespace {

std::string Hex(const XXH128_hash_t& hash) {
  XXH128_canonical_t canonical;
  XXH128_canonicalFromHash(&canonical, hash);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex(2 * sizeof canonical.digest, '0');
  for (std::size_t i = 0; i < sizeof canonical.digest; ++i) {
    hex[2 * i] = kHex[canonical.digest[i] >> 4];
    hex[2 * i + 1] = kHex[canonical.digest[i] & 15];
  }
  return hex;
}

}  // namespace

std::string PixelDigestHex(std::span<const std::uint8_t> data) {
  return Hex(XXH3_128bits(data.data(), data.size()));
}

std::string PixelDigestHexOfIndices(std::span<const std::uint8_t> indices) {
  constexpr std::size_t kWhole = static_cast<std::size_t>(kPixelWidth) * kPixelHeight;
  std::vector<std::uint8_t> rows(kShotBytes);
  if (indices.size() >= kWhole) {
    PackIndexedRows(kPixelWidth, kPixelHeight, indices, rows);
  } else {
    std::vector<std::uint8_t> plane(indices.begin(), indices.end());
    plane.resize(kWhole, 0);
    PackIndexedRows(kPixelWidth, kPixelHeight, plane, rows);
  }
  return PixelDigestHexOfRows(rows);
}

std::string PixelDigestHexOfRows(std::span<const std::uint8_t> rows) {
  return PixelDigestHex(rows);
}

}  // namespace zorvan

// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/headless/pixel_digest.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

#include <algorithm>
#include <cstring>

#include "console/screen.h"

namespace zorvan {
namespace {

// Hashes bytes, or a plane of colour indices brought to a fixed size and to values below 16, and
// writes the 128-bit result in hex. The canonical form puts the high byte first, so the text does
// not depend on the machine's byte order.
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

// True when every byte is already below 16.
bool AllBelowSixteen(std::span<const std::uint8_t> bytes) {
  // Bits are gathered with OR, so a single test at the end finds a high nibble set in any byte:
  // 0x0F passes, 0x10 does not.
  std::uint64_t high = 0;
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    high |= word;
  }
  for (; i < bytes.size(); ++i) high |= bytes[i];
  return (high & 0xF0F0F0F0F0F0F0F0ULL) == 0;
}

}  // namespace

std::string PixelDigestHex(std::span<const std::uint8_t> data) {
  return Hex(XXH3_128bits(data.data(), data.size()));
}

std::string PixelDigestHexOfIndices(std::span<const std::uint8_t> indices) {
  constexpr std::size_t kWhole = static_cast<std::size_t>(kPixelWidth) * kPixelHeight;
  // Pixels past the screen are ignored; without this cut the subtraction for the padding would
  // wrap around.
  if (indices.size() > kWhole) indices = indices.first(kWhole);
  XXH3_state_t state;
  XXH3_128bits_reset(&state);
  std::uint8_t masked[4096];
  // Both branches feed the same byte values, and the hash does not depend on how they are split,
  // so the quicker path gives the same digest.
  if (AllBelowSixteen(indices)) {
    XXH3_128bits_update(&state, indices.data(), indices.size());
  } else {
    for (std::span<const std::uint8_t> rest = indices; !rest.empty();) {
      const std::size_t n = std::min(rest.size(), sizeof masked);
      for (std::size_t i = 0; i < n; ++i) masked[i] = rest[i] & 15;
      XXH3_128bits_update(&state, masked, n);
      rest = rest.subspan(n);
    }
  }
  // What a short plane lacks is colour 0.
  std::memset(masked, 0, sizeof masked);
  // An empty plane is hashed as 224000 zeros: 54 full blocks and one of 2816.
  for (std::size_t left = kWhole - indices.size(); left > 0;) {
    const std::size_t n = std::min(left, sizeof masked);
    XXH3_128bits_update(&state, masked, n);
    left -= n;
  }
  return Hex(XXH3_128bits_digest(&state));
}

}  // namespace zorvan

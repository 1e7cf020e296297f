// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/headless/pixel_digest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorvan {
namespace {

std::string Digest(const std::string& text) {
  return PixelDigestHex(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// The values xxhsum -H2 prints for the same bytes.
TEST(PixelDigest, IsXxh3OfOneHundredAndTwentyEightBitsInCanonicalForm) {
  EXPECT_EQ(Digest(""), "99aa06d3014798d86001c324468d497f");
  EXPECT_EQ(Digest("abc"), "06b05ab6733a618578af5f94892f3950");
  EXPECT_EQ(Digest(std::string(1000000, 'a')), "a545df8e384a9579b1fd6fae5285c4eb");
}

// Indices are colours modulo 16 whichever way the digest reads them: at once, or in pieces.
TEST(PixelDigest, OfIndicesTakesEachModuloSixteen) {
  std::vector<std::uint8_t> plain(10000), high(10000);
  for (std::size_t i = 0; i < plain.size(); ++i) {
    plain[i] = static_cast<std::uint8_t>(i % 16);
    high[i] = static_cast<std::uint8_t>(plain[i] | ((i % 3) << 4));
  }
  EXPECT_EQ(PixelDigestHexOfIndices(high), PixelDigestHex(plain));
  EXPECT_EQ(PixelDigestHexOfIndices(plain), PixelDigestHex(plain));
  EXPECT_NE(PixelDigestHexOfIndices(plain), PixelDigestHexOfIndices(std::vector<std::uint8_t>(10000)));
}

}  // namespace
}  // namespace zorvan

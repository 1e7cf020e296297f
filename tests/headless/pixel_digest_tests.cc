// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/headless/pixel_digest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/screen.h"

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

constexpr std::size_t kWhole = static_cast<std::size_t>(kPixelWidth) * kPixelHeight;

// A plane is digested as its colour indices, each modulo 16, one byte a pixel, with colour 0
// where a short plane ends.
TEST(PixelDigest, OfAPlaneIsTheDigestOfItsColoursModuloSixteen) {
  std::vector<std::uint8_t> plane(kWhole);
  for (std::size_t i = 0; i < plane.size(); ++i) plane[i] = static_cast<std::uint8_t>(i % 7);
  EXPECT_EQ(PixelDigestHexOfIndices(plane), PixelDigestHex(plane));

  std::vector<std::uint8_t> high = plane;
  for (std::size_t i = 0; i < high.size(); ++i) high[i] |= static_cast<std::uint8_t>((i % 3) << 4);
  EXPECT_EQ(PixelDigestHexOfIndices(high), PixelDigestHex(plane));

  std::vector<std::uint8_t> short_plane(plane.begin(), plane.begin() + kWhole / 2);
  std::vector<std::uint8_t> completed = short_plane;
  completed.resize(kWhole, 0);
  EXPECT_EQ(PixelDigestHexOfIndices(short_plane), PixelDigestHex(completed));
  EXPECT_NE(PixelDigestHexOfIndices(short_plane), PixelDigestHexOfIndices(plane));
}

}  // namespace
}  // namespace zorvan

// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/headless/pixel_digest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/devices/headless/shot_rows.h"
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

// A plane is digested as the rows a four-bit PNG holds: the colours modulo 16, a filter byte
// before each row, two pixels a byte with the left one high, and colour 0 where a short plane
// ends.
TEST(PixelDigest, OfAPlaneIsTheDigestOfItsPackedRows) {
  std::vector<std::uint8_t> plane(kWhole);
  for (std::size_t i = 0; i < plane.size(); ++i) plane[i] = static_cast<std::uint8_t>(i % 7);
  std::vector<std::uint8_t> rows(kShotBytes);
  for (std::size_t y = 0; y < static_cast<std::size_t>(kPixelHeight); ++y) {
    rows[y * kShotRowBytes] = 0;
    for (std::size_t x = 0; x < static_cast<std::size_t>(kPixelWidth); x += 2) {
      const std::size_t at = y * kPixelWidth + x;
      rows[y * kShotRowBytes + 1 + x / 2] =
          static_cast<std::uint8_t>(plane[at] << 4 | plane[at + 1]);
    }
  }
  EXPECT_EQ(PixelDigestHexOfIndices(plane), PixelDigestHex(rows));
  EXPECT_EQ(PixelDigestHexOfRows(rows), PixelDigestHex(rows));

  std::vector<std::uint8_t> high = plane;
  for (std::size_t i = 0; i < high.size(); ++i) high[i] |= static_cast<std::uint8_t>((i % 3) << 4);
  EXPECT_EQ(PixelDigestHexOfIndices(high), PixelDigestHexOfIndices(plane));

  std::vector<std::uint8_t> short_plane(plane.begin(), plane.begin() + kWhole / 2);
  std::vector<std::uint8_t> completed = short_plane;
  completed.resize(kWhole, 0);
  EXPECT_EQ(PixelDigestHexOfIndices(short_plane), PixelDigestHexOfIndices(completed));
  EXPECT_NE(PixelDigestHexOfIndices(short_plane), PixelDigestHexOfIndices(plane));
}

}  // namespace
}  // namespace zorvan

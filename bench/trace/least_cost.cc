// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/trace/least_cost.h"

#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/road/bench_support.h"
#include "console/devices/headless/pixel_digest.h"
#include "console/png/fast_deflate.h"
#include "console/screen.h"

namespace zorvan::bench {
namespace {

constexpr int kTimings = 7;

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads four bytes, most significant first, as PNG stores its lengths: 00 00 01 02 gives 258. The
// caller must leave four bytes from at on.
std::uint32_t Big32(const std::string& bytes, std::size_t at) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
  return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3];
}

// The rows a shot was made of: its IDAT chunks inflated.
std::string RowsOfShot(const std::filesystem::path& path) {
  const std::string png = ReadWhole(path);
  std::string stream;
  // The chunks start after the 8-byte signature. Each has 12 bytes around its data (length, type,
  // CRC), so a 13-byte IHDR at 8 puts the next chunk at 33.
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t length = Big32(png, at);
    // The IDAT chunks are pieces of one zlib stream, so they are joined before inflating.
    if (png.compare(at + 4, 4, "IDAT") == 0) stream.append(png, at + 8, length);
    at += 12 + static_cast<std::size_t>(length);
  }
  // Room for two pixels a byte plus the filter byte that leads each row: a width of 640 would need
  // 321 bytes a row.
  std::string rows(static_cast<std::size_t>(kPixelWidth / 2 + 1) * kPixelHeight, '\0');
  // uncompress takes the room in size and leaves there the bytes written; rows that need more room
  // fail and throw.
  uLongf size = rows.size();
  if (uncompress(reinterpret_cast<Bytef*>(rows.data()), &size,
                 reinterpret_cast<const Bytef*>(stream.data()), stream.size()) != Z_OK) {
    throw std::runtime_error("cannot read the rows of " + path.string());
  }
  rows.resize(size);
  return rows;
}

// Runs work kTimings times, so it must do the same load at each call.
template <typename Work>
double MedianMs(Work work) {
  std::vector<double> ms;
  for (int i = 0; i < kTimings; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
  }
  return Median(ms);
}

}  // namespace

LeastCost MeasureLeastCost(const std::filesystem::path& dir) {
  LeastCost least;
  std::ifstream trace(dir / "t.jsonl");
  for (std::string line; std::getline(trace, line);) {
    if (line.find("\"pixels\":\"") != std::string::npos) ++least.graphics_screens;
  }
  // A plane of colour indices as the screens hold them; the digest takes as long over any bytes.
  std::vector<std::uint8_t> plane(static_cast<std::size_t>(kPixelWidth) * kPixelHeight, 1);
  // Adding up the result sizes keeps the timed work in use, so that it cannot be optimised away.
  std::size_t sink = 0;
  least.digest_ms = MedianMs([&] {
    for (int i = 0; i < least.graphics_screens; ++i) sink += PixelDigestHexOfIndices(plane).size();
  });

  // Keyed by the inflated rows, so shots with equal pixels count once; the inflating stays outside
  // the timing.
  std::set<std::string> distinct;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "shots")) {
    if (entry.path().extension() == ".png") distinct.insert(RowsOfShot(entry.path()));
  }
  least.distinct_shots = static_cast<int>(distinct.size());
  // As the shots are made: igzip at its lowest level.
  FastDeflate deflate;
  std::vector<std::uint8_t> out;
  least.deflate_ms = MedianMs([&] {
    for (const std::string& rows : distinct) {
      // Clearing keeps the capacity, so the buffer can serve the next shot.
      out.clear();
      deflate.Compress(std::span(reinterpret_cast<const std::uint8_t*>(rows.data()), rows.size()),
                       out);
      sink += out.size();
    }
  });
  // Zero means neither digests nor shots gave output; either alone is enough to pass.
  if (sink == 0) throw std::runtime_error("nothing was measured");
  return least;
}

}  // namespace zorvan::bench

// SPDX-License-Identifier: GPL-3.0-or-later
// The deflate of the PNG files and their chunks' CRC-32, from ISA-L's igzip (libisal), which is
// several times faster than zlib at its lowest level on the long runs of one colour a screen is
// made of. The library is loaded when the first PNG is made, not when the program starts, so a
// run that writes no picture never loads it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace zorvan {

// The shared library's name as the system's loader knows it.
inline constexpr const char* kIsalLibrary = "libisal.so.2";

// One zlib stream at a time, its working buffer kept from one to the next.
class FastDeflate {
 public:
  // Throws std::runtime_error, saying why, when the library cannot be loaded.
  FastDeflate();
  // Appends the zlib stream (header, deflate at level 1, Adler-32) of data to out.
  void Compress(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out);

 private:
  std::vector<std::uint8_t> level_buffer_;
  std::vector<std::uint8_t> buffer_;  // the stream as it is made
};

// The CRC-32 of PNG and gzip over data, continued from crc (0 to start).
std::uint32_t Crc32(std::uint32_t crc, std::span<const std::uint8_t> data);

}  // namespace zorvan

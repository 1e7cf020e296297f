// SPDX-License-Identifier: GPL-3.0-or-later
// A small zlib stream writer for the PNG shots: one deflate block of the fixed codes, with
// matches found at a few likely distances (a run of one byte, the row above, the last place
// the same three bytes were seen). Screens compress well that way and nothing outside the
// standard library is needed.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace zorvan {

// The zlib stream (header, deflate data, Adler-32) of data. row_bytes is the distance to try
// for a match with the row above (0: none).
std::vector<std::uint8_t> ZlibCompress(std::span<const std::uint8_t> data, std::size_t row_bytes);

}  // namespace zorvan

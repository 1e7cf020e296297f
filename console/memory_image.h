// SPDX-License-Identifier: GPL-3.0-or-later
// Memory-image files: a 7-byte header (0xFD, then the segment, the offset and the length of
// the data, 16-bit little-endian words), the data bytes, and possibly one 0x1A after them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zorvan {

inline constexpr std::uint8_t kMemoryImageMark = 0xFD;
inline constexpr int kMemoryImageHeaderBytes = 7;

// Copies the data bytes of the image into block from its first word on, two bytes a word, the
// first one low. The rest of block is left as it was. Throws a ConsoleError naming the file
// (name) and what is wrong: a bad header, a file shorter or longer than its length says, data
// longer than the block.
void CopyMemoryImage(std::string_view name, std::span<const std::uint8_t> file,
                     std::span<std::uint16_t> block);

// A memory-image file holding data (for tools and tests).
std::string MemoryImageFile(std::span<const std::uint8_t> data);

}  // namespace zorvan

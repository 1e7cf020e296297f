// SPDX-License-Identifier: GPL-3.0-or-later
// The 8x14 code page 437 font of the EGA: 256 glyphs of 14 rows, one byte a row, the
// leftmost pixel in the high bit.
#pragma once

#include <array>
#include <cstdint>

namespace zorvan {

const std::array<std::uint8_t, 14>& EgaGlyph(std::uint8_t code);

}  // namespace zorvan

// SPDX-License-Identifier: GPL-3.0-or-later
// The 16 colours of the EGA card as 0xRRGGBB, in the card's order (0 black, 1 blue ... 15
// white): the colours of every picture the suite and its tools make.
#pragma once

#include <array>
#include <cstdint>

namespace zorvan {

inline constexpr std::array<std::uint32_t, 16> kEgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

}  // namespace zorvan

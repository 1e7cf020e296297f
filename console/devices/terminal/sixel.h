// SPDX-License-Identifier: GPL-3.0-or-later
// The exact 640x350 picture for terminals that draw sixel graphics.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zorvan {

// The sixel image of width x height colour indices (0-15) in the palette's colours
// (0xRRGGBB): the DCS that draws it at the cursor, pixel for pixel.
std::string EncodeSixel(const std::vector<std::uint8_t>& indices, int width, int height,
                        const std::array<std::uint32_t, 16>& palette);

// True when the device attributes the terminal answered include sixel graphics (4).
bool SpeaksSixel(const std::vector<int>& attributes);

}  // namespace zorvan

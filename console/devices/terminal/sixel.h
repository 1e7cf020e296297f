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

// The whole factor the picture is enlarged by in a terminal of this many pixels (0 when it
// does not tell): the largest that holds the 640x350 screen at the monitor's 4:3 shape,
// 640k x 480k, with spare_rows pixels left below; 0 when even 640x480 does not fit.
int SixelScale(int width_px, int height_px, int spare_rows);

// The screen's colour indices at k times 640 x 480: each pixel k times across, each row as
// often as the 4:3 shape asks (about 1.37 k times). width and height receive the new size.
std::vector<std::uint8_t> ScaledToFourThree(const std::vector<std::uint8_t>& indices, int k,
                                            int& width, int& height);

// True when the device attributes the terminal answered include sixel graphics (4).
bool SpeaksSixel(const std::vector<int>& attributes);

}  // namespace zorvan

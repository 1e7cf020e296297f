// SPDX-License-Identifier: GPL-3.0-or-later
// PNG files of the rendered screen: 16 colours, four bits a pixel.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace zorvan {

// A PNG of width x height colour indices 0-15 (row-major) and the 16 colours as 0xRRGGBB.
std::vector<std::uint8_t> EncodeIndexedPng(int width, int height,
                                           std::span<const std::uint8_t> indices,
                                           const std::array<std::uint32_t, 16>& palette);

}  // namespace zorvan

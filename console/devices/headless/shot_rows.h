// SPDX-License-Identifier: GPL-3.0-or-later
// The screen drawn straight into the rows of a four-bit PNG, as RenderIndices draws it, so that
// a shot needs no plane of one byte a pixel in between.
#pragma once

#include <cstddef>
#include <span>

#include "console/render.h"
#include "console/screen.h"

namespace zorvan {

// The bytes of the 350 rows of a shot: a filter byte and 320 bytes of two pixels each.
inline constexpr std::size_t kShotRowBytes = 1 + kPixelWidth / 2;
inline constexpr std::size_t kShotBytes = kShotRowBytes * kPixelHeight;

// Draws screen into rows (kShotBytes), each filter byte 0, the left pixel of a byte in its
// high nibble.
void RenderShotRows(const Screen& screen, RenderOptions options, std::span<std::uint8_t> rows);

}  // namespace zorvan

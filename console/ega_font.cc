// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/ega_font.h"

namespace zorvan {
namespace {

// Keeps the glyph rows in a constant table; a one-byte code cannot index past its 256 entries.
constexpr std::array<std::array<std::uint8_t, 14>, 256> kGlyphs = {{
#include "console/ega_font_data.inc"
}};

}  // namespace

const std::array<std::uint8_t, 14>& EgaGlyph(std::uint8_t code) { return kGlyphs[code]; }

}  // namespace zorvan

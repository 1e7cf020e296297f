// SPDX-License-Identifier: GPL-3.0-or-later
// Glyph sheets: a font's 26 glyphs as a PNG picture, enlarged, to look at while designing.
#pragma once

#include <filesystem>

#include "tools/datagen/glyph_image.h"

namespace zorvan::datagen {

// Writes the glyphs A to M on one row and N to Z on the next, each `scale` times its size, in
// the colours of the EGA palette on a frame of dark grey, as a 16-colour PNG.
void WriteGlyphSheet(const GlyphSet& glyphs, int scale, const std::filesystem::path& png);

}  // namespace zorvan::datagen

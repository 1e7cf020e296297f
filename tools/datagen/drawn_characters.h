// SPDX-License-Identifier: GPL-3.0-or-later
// Characters drawn by hand, pixel by pixel (data/src/glyphs.txt): the halves of the
// two-character glyphs that an outline font cannot narrow to their few columns legibly.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "tools/datagen/outline_fonts.h"
#include "tools/datagen/problems.h"

namespace zorvan::datagen {

// Each drawn character as the coverage a font would give: 255 for "#", 128 for "+".
using DrawnCharacters = std::map<char32_t, Coverage>;

std::optional<DrawnCharacters> LoadDrawnCharacters(const std::filesystem::path& path,
                                                   const std::string& file, Problems& problems);

}  // namespace zorvan::datagen

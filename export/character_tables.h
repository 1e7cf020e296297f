// SPDX-License-Identifier: GPL-3.0-or-later
// The Chinese characters a sheet names, as text: the glyph tables beside the glyph fonts the
// character screens draw from, read once for a whole document.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "console/data_files.h"
#include "console/glyph_table.h"

namespace zorvan {

class CharacterTables {
 public:
  // The tables of the folder when it holds them, else those of the built-in data set; a font
  // of the folder's own without its table stands for no character.
  explicit CharacterTables(const std::filesystem::path& folder);

  // The entry of glyph letter ("A" to "Z") in the table of font_file; nothing when the table
  // or the entry is missing. Throws ConsoleError for a table that cannot be read or parsed.
  std::optional<GlyphTableEntry> Glyph(std::string_view font_file, std::string_view letter);

 private:
  DataFiles files_;
  std::map<std::string, std::optional<GlyphTable>, std::less<>> tables_;
};

}  // namespace zorvan

// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/character_tables.h"

namespace zorvan {

namespace {
// As the console reads a glyph table.
constexpr std::size_t kLargestTable = 1 << 20;
}  // namespace

CharacterTables::CharacterTables(const std::filesystem::path& folder) : files_(folder) {}

std::optional<GlyphTableEntry> CharacterTables::Glyph(std::string_view font_file,
                                                      std::string_view letter) {
  auto table = tables_.find(font_file);
  if (table == tables_.end()) {
    const std::string name = GlyphTableName(font_file);
    std::optional<GlyphTable> parsed;
    // As the console takes a table: a font of the folder's own takes no text from the built-in
    // set, whose glyphs it may not hold.
    const bool own_font = files_.InFolder(font_file).has_value();
    if (const auto file = files_.WholeFile(name, kLargestTable);
        file && (!own_font || !file->path.empty())) {
      parsed = ParseGlyphTable(name, file->Bytes());
    }
    table = tables_.emplace(std::string(font_file), std::move(parsed)).first;
  }
  if (!table->second || letter.size() != 1 || letter[0] < 'A' || letter[0] > 'Z') {
    return std::nullopt;
  }
  return (*table->second)[static_cast<std::size_t>(letter[0] - 'A')];
}

}  // namespace zorvan

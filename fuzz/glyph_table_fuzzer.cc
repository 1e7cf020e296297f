// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes read as a glyph font's table of texts (.GTX): the table is read or refused with a
// ConsoleError naming the file; an entry read has a text, of well-formed UTF-8 without control
// characters. Any font name gives the table's name beside it.
#include <cstdlib>
#include <string>

#include "console/ends.h"
#include "console/glyph_table.h"
#include "console/utf8.h"
#include "fuzz/fuzz_input.h"

namespace {

bool Clean(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const std::optional<char32_t> ch = zorvan::DecodeUtf8At(text, pos);
    if (!ch || *ch < 0x20 || *ch == 0x7F) return false;
  }
  return true;
}

void CheckName(std::string_view font) {
  const std::string table = zorvan::GlyphTableName(font);
  const std::size_t dot = font.rfind('.');
  const std::string_view stem = font.substr(0, dot);
  if (table.size() != stem.size() + 4 || table.compare(0, stem.size(), stem) != 0) std::abort();
  if (table.substr(stem.size()) != ".GTX" && table.substr(stem.size()) != ".gtx") std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zorvan::FuzzInput input(data, size);
  CheckName(input.Text(input.Byte() % 32));
  const std::string_view bytes = input.Text(size);
  try {
    const zorvan::GlyphTable table = zorvan::ParseGlyphTable("FUZZ.GTX", bytes);
    for (const auto& entry : table) {
      if (!entry) continue;
      if (entry->text.empty() || !Clean(entry->text) || !Clean(entry->words)) std::abort();
    }
  } catch (const zorvan::ConsoleError& error) {
    if (std::string_view(error.what()).find("\"FUZZ.GTX\"") == std::string_view::npos) {
      std::abort();
    }
  }
  return 0;
}

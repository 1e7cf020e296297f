// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/glyph_table.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

#include "console/ends.h"
#include "console/utf8.h"

namespace zorvan {
namespace {

// Names the table file that goes with a font and reads its bytes into 26 optional entries.
// ParseGlyphTable first makes sure the bytes are UTF-8, then splits them into lines and each line
// into fields, and checks every field before it stores an entry. The first fault throws, so a
// caller gets a whole table or none. The split parts are views into the caller's bytes, and the
// entries hold their own copies.
std::vector<std::string_view> Split(std::string_view line, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = line.find(separator, start);
    parts.push_back(line.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::optional<GlyphKind> KindNamed(std::string_view name) {
  if (name == "letter") return GlyphKind::kLetter;
  if (name == "character") return GlyphKind::kCharacter;
  if (name == "figure") return GlyphKind::kFigure;
  return std::nullopt;
}

// "U+202E", as the character is named where it cannot be shown.
std::string CodePointName(char32_t ch) {
  // Four digits at least, more when needed: U+E0001. Even a full 32-bit value takes 10 characters
  // and the NUL.
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(ch));
  return name;
}

}  // namespace

std::string GlyphTableName(std::string_view font_file) {
  const std::size_t dot = font_file.rfind('.');
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : font_file.substr(dot + 1);
  // One capital is enough for .GTX, so "a.Fnt" gives "a.GTX". A name without an extension gets
  // .GTX too, hence the test for empty, which none_of alone would pass.
  const bool lower = !extension.empty() && std::ranges::none_of(extension, [](char c) {
    return std::isupper(static_cast<unsigned char>(c)) != 0;
  });
  return std::string(font_file.substr(0, dot)) + (lower ? ".gtx" : ".GTX");
}

GlyphTable ParseGlyphTable(std::string_view file_name, std::string_view bytes) {
  GlyphTable table;
  int line_number = 0;
  // Never returns, which the code after each call relies on. The file and the current line go
  // before the values given, in that order in each message.
  auto fail = [&](ConsoleErrorCode code, std::vector<std::string> values = {}) {
    values.insert(values.begin(),
                  {"\"" + std::string(file_name) + "\"", std::to_string(line_number)});
    throw ConsoleError(code, std::move(values));
  };
  // The whole text is tested first; the walk that follows is there to find the line to name. A
  // line end is counted before its character is decoded, while pos still stands on it.
  if (!DecodeUtf8(bytes)) {
    line_number = 1;
    for (std::size_t pos = 0; pos < bytes.size();) {
      if (bytes[pos] == '\n') ++line_number;
      if (!DecodeUtf8At(bytes, pos)) fail(ConsoleErrorCode::kGlyphTableNotUtf8);
    }
  }
  for (std::string_view line : Split(bytes, '\n')) {
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const auto fields = Split(line, '\t');
    // The last tab is needed even when there are no words: "A<TAB>letter<TAB>x<TAB>" has four
    // fields, the last one empty, but without that tab it has three and is refused.
    if (fields.size() != 4) {
      fail(ConsoleErrorCode::kGlyphTableFields, {std::to_string(fields.size())});
    }
    if (fields[0].size() != 1 || fields[0][0] < 'A' || fields[0][0] > 'Z') {
      fail(ConsoleErrorCode::kGlyphTableLetter, {"\"" + std::string(fields[0]) + "\""});
    }
    const int g = fields[0][0] - 'A';
    if (table[g]) fail(ConsoleErrorCode::kGlyphTableSecondEntry, {std::string(fields[0])});
    const auto kind = KindNamed(fields[1]);
    if (!kind) {
      fail(ConsoleErrorCode::kGlyphTableKind, {"\"" + std::string(fields[1]) + "\""});
    }
    if (fields[2].empty()) fail(ConsoleErrorCode::kGlyphTableNoText, {std::string(fields[0])});
    for (std::string_view field : {fields[2], fields[3]}) {
      for (char c : field) {
        // Bytes of longer UTF-8 sequences are 0x80 or more, so this test cannot hit a part of one.
        // The controls U+0080 to U+009F take two bytes and show only once decoded, below.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
          fail(ConsoleErrorCode::kGlyphTableControl);
        }
      }
      for (std::size_t pos = 0; pos < field.size();) {
        const std::optional<char32_t> ch = DecodeUtf8At(field, pos);
        if (ch && *ch >= 0x80 && *ch <= 0x9F) fail(ConsoleErrorCode::kGlyphTableControl);
        if (ch && IsFormatCharacter(*ch)) {
          fail(ConsoleErrorCode::kGlyphTableFormatCharacter, {CodePointName(*ch)});
        }
        if (!ch) ++pos;
      }
    }
    table[g] = GlyphTableEntry{*kind, std::string(fields[2]), std::string(fields[3])};
  }
  return table;
}

}  // namespace zorvan

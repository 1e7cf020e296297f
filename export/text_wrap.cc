// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/text_wrap.h"

#include <cstdint>
#include <vector>

namespace zorvan {

namespace {

// The code point starting at text[at], and its length in bytes (a stray byte counts as one).
std::pair<std::uint32_t, std::size_t> CodePointAt(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // The lead byte tells the length. A continuation byte met on its own (0x80 to 0xBF) counts as
  // one, so a caller always moves forward.
  std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  // A character cut off by the end of the text is read as a single byte, so the loop below never
  // reads past the end.
  if (at + length > text.size()) length = 1;
  // The mask strips the length bits from the lead byte. For "損", bytes E6 90 8D, it leaves 6; the
  // two rounds below make 0x190 and then 0x640D.
  std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    code = (code << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
  }
  return {code, length};
}

// The ranges are those of characters that fill two columns, such as Chinese characters and
// full-width forms. The hexagram figures (0x4DC0 to 0x4DFF) lie between two of them and count as
// one column.
bool IsWide(std::uint32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
         (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace

std::size_t ColumnsOf(std::string_view utf8) {
  std::size_t columns = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    const auto [code, length] = CodePointAt(utf8, at);
    columns += IsWide(code) ? 2 : 1;
    at += length;
  }
  return columns;
}

// Fills each line with as many words as fit. Runs of blanks in the text count as one, and an empty
// text still gives the first indent and a line end.
std::string WrapColumns(std::string_view text, std::size_t width, std::string_view first_indent,
                        std::string_view indent) {
  std::vector<std::string_view> words;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t blank = text.find(' ', at);
    const std::size_t end = blank == std::string_view::npos ? text.size() : blank;
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  std::string out(first_indent);
  std::size_t column = ColumnsOf(first_indent);
  // True while the current line holds nothing but its indent: the next word then needs no blank
  // before it.
  bool empty = true;
  const std::size_t indent_columns = ColumnsOf(indent);
  for (std::string_view word : words) {
    std::size_t word_columns = ColumnsOf(word);
    if (!empty && column + 1 + word_columns > width) {
      out += "\n" + std::string(indent);
      column = indent_columns;
      empty = true;
    }
    // A word longer than the line (none in the data set) is cut at the line's end.
    while (column + (empty ? 0 : 1) + word_columns > width && word_columns > 1) {
      std::size_t take = 0;
      std::size_t taken = 0;
      // The test above has already moved a word that does not fit to a fresh line, so the room is
      // the width less the indent: 74 columns for a width of 78 and an indent of 4.
      const std::size_t room = width - column - (empty ? 0 : 1);
      while (take < word.size()) {
        const auto [code, length] = CodePointAt(word, take);
        const std::size_t w = IsWide(code) ? 2 : 1;
        // A character is never split: a wide one with a single column left goes to the next line.
        if (taken + w > room) break;
        taken += w;
        take += length;
      }
      // When not even one character fits, cutting would never end; the word is then written whole,
      // beyond the width.
      if (take == 0) break;
      if (!empty) out += ' ';
      out += std::string(word.substr(0, take)) + "\n" + std::string(indent);
      word.remove_prefix(take);
      word_columns = ColumnsOf(word);
      column = indent_columns;
      empty = true;
    }
    if (!empty) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word_columns;
    empty = false;
  }
  return out + "\n";
}

}  // namespace zorvan

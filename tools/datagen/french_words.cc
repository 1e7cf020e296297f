// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/datagen/french_words.h"

#include "console/cp437.h"
#include "console/utf8.h"

namespace zorvan::datagen {
namespace {

// Prepares French text for comparison and finds words in it. Folded lowers letters and turns
// non-breaking spaces into blanks, one code point for one, so positions and lengths stay the same;
// FindWord and WordBefore then work with such positions. Text that cannot be decoded becomes an
// empty string, without a report.
char32_t Lower(char32_t ch) {
  if (ch >= U'A' && ch <= U'Z') return ch - U'A' + U'a';
  if (ch >= 0xC0 && ch <= 0xDE && ch != 0xD7) return ch + 0x20;
  return ch;
}

}  // namespace

// 0xD7 and 0xF7 are the multiplication and division signs, which sit among the accented letters.
bool IsLetter(char32_t ch) {
  return (ch >= U'a' && ch <= U'z') || (ch >= U'A' && ch <= U'Z') ||
         (ch >= 0xC0 && ch <= 0x24F && ch != 0xD7 && ch != 0xF7);
}

std::u32string Folded(const std::u32string& text) {
  std::u32string out = text;
  for (char32_t& ch : out) {
    ch = Lower(ch);
    if (ch == 0xA0) ch = U' ';
  }
  return out;
}

std::u32string FoldedFromCp437(const std::string& bytes) {
  return Folded(DecodeUtf8(Utf8FromCp437(bytes)).value_or(std::u32string()));
}

std::vector<std::u32string> Alternatives(const std::string& utf8) {
  std::vector<std::u32string> out;
  const std::u32string text = DecodeUtf8(utf8).value_or(std::u32string());
  std::size_t start = 0;
  // For "a|b" the parts start at 0 and 2, then `start` becomes 4, past the size of 3, and the loop
  // ends.
  while (start <= text.size()) {
    std::size_t end = text.find(U'|', start);
    if (end == std::u32string::npos) end = text.size();
    std::u32string part = text.substr(start, end - start);
    part.erase(0, part.find_first_not_of(U' '));
    part.erase(part.find_last_not_of(U' ') + 1);
    if (!part.empty()) out.push_back(Folded(part));
    start = end + 1;
  }
  return out;
}

// `taken` needs an entry for each character of `text`. Only the start of the word is tested, so
// "constan" is found in "constance" but not inside "inconstance".
std::size_t FindWord(const std::u32string& text, const std::u32string& word,
                     const std::vector<bool>& taken, std::size_t from) {
  for (std::size_t at = text.find(word, from); at != std::u32string::npos;
       at = text.find(word, at + 1)) {
    if (at > 0 && IsLetter(text[at - 1])) continue;
    bool free = true;
    for (std::size_t i = at; i < at + word.size() && free; ++i) free = !taken[i];
    if (free) return at;
  }
  return std::u32string::npos;
}

// With "l'eau" and `at` 5 the result is "eau", as the apostrophe is no letter; with `at` 2 it is
// "l'".
std::u32string WordBefore(const std::u32string& text, std::size_t at) {
  std::size_t end = at;
  while (end > 0 && text[end - 1] == U' ') --end;
  std::size_t start = end;
  if (start > 0 && text[start - 1] == U'\'') --start;  // "n'", "l'": the apostrophe ends it
  while (start > 0 && (IsLetter(text[start - 1]) || text[start - 1] == U'-')) --start;
  return text.substr(start, end - start);
}

}  // namespace zorvan::datagen

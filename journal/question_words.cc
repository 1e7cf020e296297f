// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/question_words.h"

#include <algorithm>
#include <array>

#include "console/cp437.h"

namespace zorvan {

namespace {

// The folded form of each code page 437 byte: a small ASCII letter or digit, two letters for
// a ligature, or nothing for a byte that separates words.
std::string_view FoldedByte(unsigned char byte) {
  // Built once, on the first call, and kept for the life of the program, so the views returned
  // into its strings stay valid. A byte matched by none of the tests below keeps its empty string,
  // which callers take as a separator.
  static const std::array<std::string, 256> kFolded = [] {
    std::array<std::string, 256> folded;
    for (int b = 0; b < 256; ++b) {
      const char32_t ch = Cp437ToUnicode(static_cast<std::uint8_t>(b));
      std::string& out = folded[static_cast<std::size_t>(b)];
      if (ch >= U'0' && ch <= U'9') out = std::string(1, static_cast<char>(ch));
      if (ch >= U'a' && ch <= U'z') out = std::string(1, static_cast<char>(ch));
      if (ch >= U'A' && ch <= U'Z') out = std::string(1, static_cast<char>(ch - U'A' + U'a'));
      const struct {
        std::u32string_view letters;
        const char* base;
      } kAccented[] = {
          {U"àáâãäåÀÁÂÃÄÅ", "a"}, {U"çÇ", "c"},         {U"èéêëÈÉÊË", "e"}, {U"ìíîïÌÍÎÏ", "i"},
          {U"ñÑ", "n"},           {U"òóôõöÒÓÔÕÖ", "o"}, {U"ùúûüÙÚÛÜ", "u"}, {U"ÿý", "y"},
          {U"æÆ", "ae"},          {U"ß", "ss"},
      };
      for (const auto& group : kAccented) {
        if (group.letters.find(ch) != std::u32string_view::npos) out = group.base;
      }
    }
    return folded;
  }();
  return kFolded[byte];
}

}  // namespace

// Gathers folded letters until a separator ends the word: "l'Été" gives "l" and "ete".
std::vector<std::string> QuestionWords(std::string_view cp437) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : cp437) {
    const std::string_view folded = FoldedByte(static_cast<unsigned char>(c));
    // The check for an empty word keeps a run of separators, or one at the start, from adding
    // empty words.
    if (folded.empty()) {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word += folded;
    }
  }
  // A text that ends in a letter or digit has no separator to close its last word.
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

bool MayHoldEveryWord(std::string_view cp437, const std::vector<std::string>& wanted) {
  // Kept from call to call so that its storage is reused; it must be cleared each time.
  thread_local std::string folded;
  folded.clear();
  for (const char c : cp437) {
    const std::string_view f = FoldedByte(static_cast<unsigned char>(c));
    if (f.empty()) {
      // The space keeps a wanted word from matching across two words: "lam" is not found in "la
      // mer".
      folded += ' ';
    } else {
      folded += f;
    }
  }
  // Looser than HoldsEveryWord, since "ete" also passes inside "prophete"; a true result still
  // needs the exact test.
  return std::ranges::all_of(
      wanted, [&](const std::string& want) { return folded.find(want) != std::string::npos; });
}

bool HoldsEveryWord(std::string_view cp437, const std::vector<std::string>& wanted) {
  if (wanted.empty()) return true;
  const std::vector<std::string> words = QuestionWords(cp437);
  // One word may answer several wanted ones: "et" and "ete" are both met by "ete".
  return std::ranges::all_of(wanted, [&](const std::string& want) {
    return std::ranges::any_of(words,
                               [&](const std::string& word) { return word.starts_with(want); });
  });
}

}  // namespace zorvan

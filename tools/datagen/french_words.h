// SPDX-License-Identifier: GPL-3.0-or-later
// The French of the sources as the checks read it: lower case, the non-breaking space a blank,
// words found where they begin (a rendering "constan" is constance, constant, constante).
#pragma once

#include <string>
#include <vector>

namespace zorvan::datagen {

bool IsLetter(char32_t ch);
// Lower case, the non-breaking space bound to a mark made a plain blank.
std::u32string Folded(const std::u32string& text);
// A text of code page 437 bytes as code points, folded.
std::u32string FoldedFromCp437(const std::string& bytes);
// The alternatives of a source field separated by "|", blanks around them dropped, folded.
std::vector<std::u32string> Alternatives(const std::string& utf8);

// The first place at or after `from` where `word` begins a word of `text` and no taken
// character lies under it; npos when there is none.
std::size_t FindWord(const std::u32string& text, const std::u32string& word,
                     const std::vector<bool>& taken, std::size_t from = 0);

// The word that ends just before `at` (blanks skipped, no mark of punctuation crossed), empty
// when a mark or the start of the text comes first. An elided "n'" or "l'" is its own word.
std::u32string WordBefore(const std::u32string& text, std::size_t at);

}  // namespace zorvan::datagen

// SPDX-License-Identifier: GPL-3.0-or-later
// The words of a question as a search finds them: letter case and accents aside, so that
// "ete" finds "Été" and "NOEL" finds "Noël".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zorvan {

// The words of a code page 437 text, in small letters without their accents (ASCII): letters
// and digits, anything else separating them.
std::vector<std::string> QuestionWords(std::string_view cp437);

// True when each of wanted begins a word of the code page 437 text (a word still being typed
// finds the words it begins).
bool HoldsEveryWord(std::string_view cp437, const std::vector<std::string>& wanted);

// True when each of wanted stands somewhere in the folded form of the code page 437 bytes (a
// line of the journal as it is): a question that holds them all passes, so a line that does not
// need not be parsed to be passed over.
bool MayHoldEveryWord(std::string_view cp437, const std::vector<std::string>& wanted);

}  // namespace zorvan

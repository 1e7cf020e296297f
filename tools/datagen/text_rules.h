// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the sources as the programs will print them: UTF-8 in the sources, code page
// 437 bytes in the data files, every character checked, and the rows the reading's wrapped
// printing makes of them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/utf8.h"
#include "tools/datagen/problems.h"

namespace zorvan::datagen {

// The code points of a UTF-8 text, or nothing when it is not valid UTF-8.

// The code page 437 bytes of a source text. A character that code page 437 lacks (or holds
// only as a look-alike), a control character and a double quote (the files quote every text)
// are refused with a problem naming `where` and the character.
std::optional<std::string> ToCp437Text(std::string_view utf8, const std::string& where,
                                       Problems& problems);

// The text with French double punctuation held to its word: the blank before ":", ";", "!",
// "?" and "»" and the blank after "«" become the non-breaking space of code page 437 (byte
// 255), at which the wrapped printing never breaks, so that no row starts with the mark.
std::string BindPunctuation(std::string_view text);

// The rows that the wrapped printing makes of a text of code page 437 bytes at a width: each
// row breaks at the rightmost blank at most width places after its first character, the
// blanks at a break vanish, and the rest is printed whole once it fits. Nothing when a word is
// longer than the width (it has no place to break).
std::optional<std::vector<std::string>> WrapRows(std::string_view text, int width);

// Counts the rows of a text and adds a problem when they are more than `most`, when a word has
// no place to break or when a row starts with a punctuation mark. Returns the rows counted (0
// when the text cannot be wrapped).
int CheckRows(std::string_view text, int width, int most, const std::string& where,
              Problems& problems);

// Adds a problem for every row that starts with a punctuation mark, naming `where` and the row.
void CheckRowStarts(const std::vector<std::string>& rows, const std::string& where,
                    Problems& problems);

// Adds a problem for a blank before "," or "." and for two blanks in a row (UTF-8 source text),
// naming `where` and the place.
void CheckBlanks(std::string_view text, const std::string& where, Problems& problems);

// Adds a problem when the text holds more than `most` characters.
void CheckLength(std::string_view text, int most, const std::string& where, Problems& problems);

}  // namespace zorvan::datagen

// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of one hexagram, each read at the hexagram's record of its file: the names with
// the page reference, the judgement, a second judgement text, the image, and the dictionary
// entry of the character screens.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "reading/reading_state.h"

namespace zorvan {

// Reads the records of the file from the top up to record k, each into items; a file with
// fewer records leaves the last one read (and items never read keep what they held). Returns
// the record counter reached: k, or one past the file's records.
float ReadRecordAt(ReadingState& state, std::string_view file_name, float k,
                   std::initializer_list<std::string*> items);

// The page-reference line, the judgement, the second judgement text and the image of the
// hexagram at HexagramIndex, from the cursor; its printed number and names become current.
void ShowHexagramTexts(ReadingState& state);

// What ShowHexagramTexts prints, read the same way into the state without a screen: the
// printed number, the names, the judgement, the second judgement text and the image.
void ReadHexagramTexts(ReadingState& state);
// The dictionary entry of hexagram number n into the state.
void ReadDictionaryEntry(ReadingState& state, float n);

// "Dictionnaire TORMA : " and the entry of hexagram number n, after an empty line, at column 6.
void ShowDictionaryEntry(ReadingState& state, float n);

}  // namespace zorvan

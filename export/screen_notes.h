// SPDX-License-Identifier: GPL-3.0-or-later
// What a written-out reading reads off its recorded screens: their rows as text, the pages of
// the book they cite, and the Chinese characters a graphics screen draws.
#pragma once

#include <string>
#include <vector>

#include "console/screen.h"

namespace zorvan {

// The 25 rows of the screen's cells in UTF-8, 80 characters each (the symbols of the bytes
// below 32 as the screen shows them).
std::vector<std::string> RowsOf(const Screen& screen);
// The same without trailing blanks, and without the empty rows at the end.
std::vector<std::string> TrimmedRowsOf(const Screen& screen);

// The page numbers the screens cite ("( Page 34 in ...", "p. 34,"), in order, once each.
std::vector<int> CitedPages(const std::vector<Screen>& screens);

// A Chinese character drawn on a graphics screen, with its romanisation and what it names.
struct CharacterNote {
  std::string character;  // UTF-8
  std::string romanized;
  std::string names;  // "hexagramme 41", "trigramme Gen"
  std::string lines;  // its figure, bottom line first ("110001", "001")
};
// The characters of a graphics screen: the hexagram it numbers ("HEX. N°: 41"), or the
// trigrams it names at the start of a row ("Gen, la Montagne : ...").
std::vector<CharacterNote> CharactersOn(const Screen& screen);

// The figure drawn with characters, the top line first, one row a line: "▀▀▀▀▀▀▀▀▀" yang,
// "▀▀▀   ▀▀▀" yin.
std::vector<std::string> FigureRows(const std::string& lines);

}  // namespace zorvan

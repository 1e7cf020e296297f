// SPDX-License-Identifier: GPL-3.0-or-later
// What a written-out reading reads off its recorded screens: their rows as text, the pages of
// the book they cite, and the Chinese characters and figures a graphics screen draws.
#pragma once

#include <map>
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

// What a glyph drawn on a graphics screen stands for: a Chinese character with its
// romanisation, or a figure with its words.
struct CharacterNote {
  std::string character;  // UTF-8: "損", or a figure "䷨", "☶"
  std::string words;      // "Sun"; "hexagramme 41, Sun, La Diminution, de bas en haut : ..."
  bool figure = false;
  std::string lines;  // a figure's lines, bottom line first ("110001"); empty for a character
};
// The characters and figures each screen draws, in the order they were drawn, each once a
// screen; the letters of titles and prompts are in the screens' text already. A glyph that is
// the second half of a figure carries no words of its own: it takes those of its figure, met on
// that screen or an earlier one.
std::vector<std::vector<CharacterNote>> CharactersOfScreens(const std::vector<Screen>& screens);

// The figure drawn with characters, the top line first, one row a line: "▀▀▀▀▀▀▀▀▀" yang,
// "▀▀▀   ▀▀▀" yin.
std::vector<std::string> FigureRows(const std::string& lines);

}  // namespace zorvan

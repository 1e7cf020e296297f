// SPDX-License-Identifier: GPL-3.0-or-later
// The screen as a reader hears it, on the plain console and in the web page's live region:
// each row as a line of UTF-8 text, the glyphs of the graphics screen as their text where
// they stand, the line bars of the figures in words, a blinking row said to blink. And what
// is new on a screen since the last one was read.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "console/screen.h"

namespace zorvan {

// The 25 rows as read, trimmed; a blank row is empty.
std::array<std::string, kTextRows> ReadingRows(const Screen& screen);

// A row of code page 437 bytes with a line bar (" ▀▀▀▀▀▀▀▀▀" yang, " ▀▀▀   ▀▀▀" yin) in words:
// "Tr. 4  ▀▀▀   ▀▀▀   →  ▀▀▀▀▀▀▀▀▀ ( Mutation )" is "Trait 4 : yin, mutable, en mutation".
// A row without a bar is returned as it is.
std::string BarsInWords(const std::string& cp437_row);

// Remembers what was last read and tells what is new: the whole screen (an empty line, then
// its rows from the top, the blank ones left out) when most of it changed or its mode did,
// else only the rows that changed, in the order they were written. A blank screen says
// nothing.
class ScreenNarrator {
 public:
  std::vector<std::string> NewLines(const Screen& screen);

 private:
  std::array<std::string, kTextRows> last_{};
  int last_mode_ = -1;
};

}  // namespace zorvan

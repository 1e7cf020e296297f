// SPDX-License-Identifier: GPL-3.0-or-later
// The small routines the programs share: wrapped printing, the press-any-key pause and the
// polling for a key.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"

namespace zorvan {

// Prints text from the cursor's row, each line starting in column and holding at most width
// characters, broken at blanks; leaves the cursor at the start of the row below the last line.
// A word longer than width is cut at width.
void PrintWrapped(Console& console, std::string_view text, float width, float column);

// "     (...« PRESSEZ N'IMPORTE QUELLE TOUCHE ! »...)", one key, a cleared screen.
void WaitAnyKey(Console& console);

// Polls ReadKey until a key comes, as the menus and the text screens wait; the key with a to
// z upper-cased.
std::string PollKey(Console& console);

}  // namespace zorvan

// SPDX-License-Identifier: GPL-3.0-or-later
// What the casting's screens and the review's share: running texts at width 70 from column 5,
// empty lines and rules of "─".
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"

namespace zorvan {

// PrintWrapped at width 70 from column 5.
void Say(Console& console, std::string_view text);
// n empty lines, each an empty text printed from column 5.
void BlankLines(Console& console, int n);
// n of "─" (code 196).
std::string Rule(int n);

}  // namespace zorvan

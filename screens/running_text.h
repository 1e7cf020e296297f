// SPDX-License-Identifier: GPL-3.0-or-later
// How the programs lay out their running texts: at most 70 characters a line from column 5,
// empty lines between them, and rules of "─" beneath headings.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"

namespace zorvan {

inline constexpr float kTextWidth = 70;
inline constexpr float kTextColumn = 5;

// A running text: PrintWrapped at width 70 from column 5.
void Say(Console& console, std::string_view text);

// n empty lines from the cursor's row.
void BlankLines(Console& console, int n);

// n of "─" (code 196).
std::string Rule(int n);

}  // namespace zorvan

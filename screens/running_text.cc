// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/running_text.h"

#include <cstddef>

#include "console/text_helpers.h"

namespace zorvan {

void Say(Console& console, std::string_view text) {
  PrintWrapped(console, text, kTextWidth, kTextColumn);
}

// An empty text ends the line wherever the cursor stands, as an empty running text does from
// column 5.
void BlankLines(Console& console, int n) {
  for (int i = 0; i < n; ++i) console.PrintText("", End::kNewline);
}

std::string Rule(int n) { return std::string(static_cast<std::size_t>(n < 0 ? 0 : n), '\xC4'); }

}  // namespace zorvan

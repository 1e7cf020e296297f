// SPDX-License-Identifier: GPL-3.0-or-later
#include "casting/layout.h"

#include "console/text_helpers.h"

namespace zorvan {

// Gives the casting's screens one shared text layout, so that they differ only in their words.
void Say(Console& console, std::string_view text) { PrintWrapped(console, text, 70, 5); }

void BlankLines(Console& console, int n) {
  for (int i = 0; i < n; ++i) Say(console, "");
}

// n must not be negative: the cast would turn it into an enormous length.
std::string Rule(int n) { return std::string(static_cast<std::size_t>(n), '\xC4'); }

}  // namespace zorvan

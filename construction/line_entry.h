// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard entry of a hexagram, one line at a time from the bottom up.
#pragma once

#include <optional>
#include <string_view>

#include "console/console.h"

namespace zorvan {

// The codes one accepted entry appends to the record's three texts.
struct LineEntry {
  char code;     // to LineCodes: "i" stored as "I", "o" as "O"
  char mutated;  // to MutatedDigits
  char primary;  // to PrimaryDigits
  bool yang;     // the bar drawn
};

// Nothing for an entry that is no line code; the comparison is whole and case-sensitive.
std::optional<LineEntry> ReadLineEntry(std::string_view entry);

// The heading on rows 2 to 8 of a blue text screen.
void ShowConstructionHeading(Console& console);

// Six lines typed into the record, each drawn on row 21 - N as it is accepted.
void EnterSixLines(Console& console, HandoverRecord& record);

// "Voici construit votre hexagramme." and the key wait on row 23; leaves a cleared screen.
void CloseLineEntry(Console& console);

}  // namespace zorvan

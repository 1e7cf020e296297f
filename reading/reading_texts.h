// SPDX-License-Identifier: GPL-3.0-or-later
// Texts of the summary that hold no data file's words, shared with the written-out sheet.
#pragma once

#include <string>
#include <vector>

#include "console/lines.h"

namespace zorvan {

// The two rows of the use of the nines (number of change 1) or of the sixes (19); none for
// another number of change.
std::vector<std::string> UseOfNinesOrSixes(const HandoverRecord& record);

// Why no mutable line takes effect when the number of change pointed to a fixed line: the rows
// of the summary's explanation, code page 437, each printed from column 1.
std::vector<std::string> NoEffectiveLineRows(const HandoverRecord& record);

// The book the page references cite, code page 437.
std::string BookTitle();

}  // namespace zorvan

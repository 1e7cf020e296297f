// SPDX-License-Identifier: GPL-3.0-or-later
// The construction added to the journal as it hands over to the reading.
#pragma once

#include <string>

#include "console/console.h"

namespace zorvan {

// Adds the constructed hexagram and its record to the journal; when the journal cannot keep
// it, prints the rows that say so from the cursor on.
void KeepConstructionInJournal(Console& console, const std::string& stamp,
                               const HandoverRecord& record);

}  // namespace zorvan

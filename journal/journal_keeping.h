// SPDX-License-Identifier: GPL-3.0-or-later
// What the casting needs of the journal to keep a cast as one record with session.dat: several
// entries added in one write, and whether the journal holds a cast already.
#pragma once

#include <optional>
#include <vector>

#include "console/console.h"
#include "journal/entry.h"

namespace zorvan {

// Adds the entries in order, in one write: all of them are kept, or none. Throws ConsoleError
// when the journal cannot be written (another program holding it past the wait included).
void AddToJournal(Console& console, const std::vector<JournalEntry>& entries,
                  Console::LockWaiting waiting = Console::LockWaiting::kAFewSeconds);

// Whether the journal holds a cast of these line codes, stamp and question (the three things
// session.dat keeps of a cast), looked for from the newest entry back; nothing when the journal
// cannot be read.
std::optional<bool> JournalHoldsCast(Console& console, const JournalEntry& cast);

}  // namespace zorvan

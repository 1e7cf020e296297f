// SPDX-License-Identifier: GPL-3.0-or-later
// The person's own note on a consultation of the journal, added as a line of its own: the
// journal is never rewritten, and the latest note of an entry is the one it has.
#pragma once

#include <optional>
#include <string>

#include "console/console.h"

namespace zorvan {

// Gives entry (1 the oldest, -1 the newest; the newest when none) the note text (code page 437,
// at most kLongestNote bytes; empty removes the note). Returns the entry's number. Throws
// ConsoleError saying what is wrong (no journal, one that cannot be read, no such entry, a
// journal that cannot be written); the journal is then as it was.
int NoteJournalEntry(Console& console, std::optional<int> entry, const std::string& text);

// A typed note (UTF-8) as the journal keeps it: code page 437 by the suite's mapping of typed
// text, a double quote as an apostrophe (a quote would end the text in its line).
std::string NoteOfTypedText(std::string_view utf8);

}  // namespace zorvan

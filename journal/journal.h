// SPDX-License-Identifier: GPL-3.0-or-later
// The journal of consultations: every cast and every construction that reaches a reading, in
// the order they came, read back whole or added to one line at a time.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/ends.h"
#include "journal/entry.h"
#include "journal/journal_line.h"

namespace zorvan {

// A line the journal could not take, passed over.
struct SkippedLine {
  int line = 0;       // from 1
  std::string fault;  // French, code page 437
};

struct Journal {
  std::vector<JournalEntry> entries;  // oldest first, numbered from 1
  std::vector<SkippedLine> skipped;
  // Set when the file could not be read at all (French, code page 437); entries are then empty.
  std::string fault;
};

// The journal of the bytes of carnet.dat: each line that holds an entry in order; a line cut
// short (no line end: the last write stopped midway), a foreign or damaged line, or a reading of
// an entry that is not there, is skipped and told in skipped.
Journal ParseJournal(std::string_view bytes);

// The journal in the console's folder, read whole (every entry held at once); an empty one
// when there is none. A program that shows a few entries reads them through JournalReader.
Journal ReadJournal(Console& console);

// One row for the screen that meets skipped or unreadable lines, at most 70 characters; empty
// when there is nothing to tell.
std::string SkippedNotice(const Journal& journal);

// The three rows a program shows when AddToJournal failed: what was not kept, why, and that the
// earlier entries are whole; each at most 70 characters.
std::vector<std::string> AddFailureRows(const ConsoleError& error);

// Adds an entry or a reading again. Throws ConsoleError when the journal cannot be written; the
// entries it held are then as they were.
void AddToJournal(Console& console, const JournalEntry& entry);
void AddToJournal(Console& console, const ReadingAgain& reading);
void AddToJournal(Console& console, const EntryNote& note);
// Adds the entries in order, in one write: all of them are kept, or none.
void AddToJournal(Console& console, const std::vector<JournalEntry>& entries,
                  Console::LockWaiting waiting = Console::LockWaiting::kAFewSeconds);

// Whether the journal holds a cast of these line codes, stamp and question (the three things
// session.dat keeps of a cast), looked for from the newest entry back; nothing when the journal
// cannot be read.
std::optional<bool> JournalHoldsCast(Console& console, const JournalEntry& cast);

}  // namespace zorvan

// SPDX-License-Identifier: GPL-3.0-or-later
#include "construction/journal_entry.h"

#include "console/text_helpers.h"
#include "journal/journal.h"
#include "screens/running_text.h"

namespace zorvan {

// Gathers the stamp, line codes and whole record into one journal entry; a ConsoleError from
// adding it becomes rows on the screen and goes no further, so the caller still reaches its key
// wait and handover.
void KeepConstructionInJournal(Console& console, const std::string& stamp,
                               const HandoverRecord& record) {
  JournalEntry entry;
  entry.kind = EntryKind::kConstruction;
  entry.stamp = stamp;
  entry.line_codes = record.LineCodes;
  entry.record = record;
  try {
    AddToJournal(console, entry);
  } catch (const ConsoleError& error) {
    for (const std::string& row : AddFailureRows(error)) Say(console, row);
    BlankLines(console, 1);
  }
}

}  // namespace zorvan

// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/journal_keeping.h"

#include <string>

#include "journal/journal.h"
#include "journal/journal_line.h"

namespace zorvan {

// Joins the lines of several entries into one text for a single append, and looks for a cast by
// reading the journal whole and comparing from the newest entry back.
void AddToJournal(Console& console, const std::vector<JournalEntry>& entries,
                  Console::LockWaiting waiting) {
  if (entries.empty()) return;
  std::string lines;
  for (const JournalEntry& entry : entries) {
    // CR LF goes only between entries: two entries give one break, and none follows the last.
    if (!lines.empty()) lines += "\r\n";
    lines += EntryLine(entry);
  }
  console.AppendLine(kJournalFile, lines, waiting);
}

std::optional<bool> JournalHoldsCast(Console& console, const JournalEntry& cast) {
  const Journal journal = ReadJournal(console);
  if (!journal.fault.empty()) return std::nullopt;
  for (auto it = journal.entries.rbegin(); it != journal.entries.rend(); ++it) {
    if (it->kind == EntryKind::kCast && it->line_codes == cast.line_codes &&
        it->stamp == cast.stamp && it->question == cast.question) {
      return true;
    }
  }
  return false;
}

}  // namespace zorvan

// SPDX-License-Identifier: GPL-3.0-or-later
#include "casting/journal_entry.h"

#include "journal/journal.h"

namespace zorvan {

std::vector<std::string> KeepCastInJournal(Console& console, const CastingState& state,
                                           std::string_view stored_question) {
  JournalEntry entry;
  entry.kind = EntryKind::kCast;
  entry.stamp = state.CastStamp;
  entry.question = std::string(stored_question);
  entry.line_codes = state.CastLines;
  entry.casting_option = static_cast<int>(state.CastingOption);
  // The number-of-change question comes in the review; until it is answered the cast reads
  // with every mutable line.
  entry.record = RecordWithEveryLine(state.CastLines);
  try {
    AddToJournal(console, entry);
  } catch (const ConsoleError& error) {
    return AddFailureRows(error);
  }
  return {};
}

}  // namespace zorvan

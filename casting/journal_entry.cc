// SPDX-License-Identifier: GPL-3.0-or-later
#include "casting/journal_entry.h"

#include "console/cp437.h"
#include "journal/journal.h"

namespace zorvan {

namespace {

JournalEntry EntryOfCast(const CastingState& state, std::string_view stored_question) {
  JournalEntry entry;
  entry.kind = EntryKind::kCast;
  entry.stamp = state.CastStamp;
  entry.question = std::string(stored_question);
  entry.line_codes = state.CastLines;
  entry.casting_option = static_cast<int>(state.CastingOption);
  // The number-of-change question comes in the review; until it is answered the cast reads
  // with every mutable line.
  entry.record = RecordWithEveryLine(state.CastLines);
  return entry;
}

}  // namespace

std::vector<std::string> KeepCast(Console& console, const CastingState& state,
                                  std::string_view stored_question) {
  const SessionRecord record{state.CastLines, state.CastStamp, std::string(stored_question)};
  if (console.file_keeping() == FileKeeping::kInMemory) {
    // The person chose, before the question, to go on without keeping.
    WriteSessionRecord(console, record);
    return {};
  }
  const std::optional<JournalEntry> missing = SessionCastMissingFromJournal(console);
  std::vector<JournalEntry> entries;
  if (missing) entries.push_back(*missing);
  entries.push_back(EntryOfCast(state, stored_question));
  try {
    AddToJournal(console, entries);
  } catch (const RunStopped&) {
    // The run was ended while the journal was held: session.dat keeps the cast for the journal
    // to take at the next start, unless it keeps one the journal lacks already.
    if (!missing) WriteSessionRecord(console, record);
    throw;
  } catch (const ConsoleError& error) {
    std::vector<std::string> rows = AddFailureRows(error);
    if (!missing) {
      WriteSessionRecord(console, record);
      rows.push_back("  Elle reste dans session.dat, et le carnet la prendra plus tard."_cp437);
    } else {
      console.SetFileKeeping(FileKeeping::kInMemory);
      WriteSessionRecord(console, record);
      rows.push_back("  session.dat garde le tirage d'avant ; celui-ci ne sera pas gardé."_cp437);
    }
    return rows;
  }
  WriteSessionRecord(console, record);
  return {};
}

}  // namespace zorvan

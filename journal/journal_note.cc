// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/journal_note.h"

#include <algorithm>

#include "console/text_input.h"
#include "journal/journal.h"
#include "journal/journal_reader.h"

namespace zorvan {

// Prepares typed text for a note and adds a note line to a chosen entry. The text's length, the
// journal and the entry's number are checked in that order, before anything is appended.
std::string NoteOfTypedText(std::string_view utf8) {
  std::string text = Cp437OfTypedText(utf8);
  std::ranges::replace(text, '"', '\'');
  return text;
}

int NoteJournalEntry(Console& console, std::optional<int> entry, const std::string& text) {
  if (text.size() > kLongestNote) {
    throw ConsoleError(ConsoleErrorCode::kNoteTooLong, {std::to_string(kLongestNote)});
  }
  JournalReader journal(console);
  if (!journal.exists()) {
    throw ConsoleError(ConsoleErrorCode::kNoJournalToNote, {});
  }
  const int count = journal.count();
  // A count of zero has two causes: a journal that gives a reason, and one that simply holds no
  // entry.
  if (count == 0) {
    if (!journal.why_in_language().empty()) {
      throw ConsoleError(ConsoleErrorCode::kUnreadableJournalToNote, {journal.why_in_language()});
    }
    throw ConsoleError(ConsoleErrorCode::kNoEntryToNote, {});
  }
  const int wanted = entry.value_or(-1);
  if (wanted == 0 || wanted > count || wanted < -count) {
    const std::string asked = "--entry=" + std::to_string(wanted);
    if (count == 1) throw ConsoleError(ConsoleErrorCode::kEntryOutOfRangeOfOne, {asked});
    throw ConsoleError(ConsoleErrorCode::kEntryOutOfRange, {asked, std::to_string(count)});
  }
  // With 5 entries, -1 gives 5 - 1 + 1 = 5 and -5 gives 1; 0, 6 and -6 were refused above.
  const int number = wanted > 0 ? wanted : count + wanted + 1;
  AddToJournal(console, EntryNote{number, text});
  return number;
}

}  // namespace zorvan

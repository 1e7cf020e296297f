// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/journal_note.h"

#include <algorithm>

#include "console/text_input.h"
#include "journal/journal.h"
#include "journal/journal_reader.h"

namespace zorvan {

std::string NoteOfTypedText(std::string_view utf8) {
  std::string text = Cp437OfTypedText(utf8);
  std::ranges::replace(text, '"', '\'');
  return text;
}

int NoteJournalEntry(Console& console, std::optional<int> entry, const std::string& text) {
  if (text.size() > kLongestNote) {
    throw ConsoleError("the note is longer than " + std::to_string(kLongestNote) + " characters");
  }
  JournalReader journal(console);
  if (!journal.exists()) {
    throw ConsoleError("no journal to note: carnet.dat is not in the folder");
  }
  const int count = journal.count();
  if (count == 0) {
    if (!journal.why_in_english().empty()) {
      throw ConsoleError("the journal carnet.dat cannot be read: " + journal.why_in_english());
    }
    throw ConsoleError("the journal carnet.dat holds no entry to note");
  }
  const int wanted = entry.value_or(-1);
  if (wanted == 0 || wanted > count || wanted < -count) {
    throw ConsoleError("--entry=" + std::to_string(wanted) + ": the journal carnet.dat holds " +
                       std::to_string(count) + (count == 1 ? " entry" : " entries"));
  }
  const int number = wanted > 0 ? wanted : count + wanted + 1;
  AddToJournal(console, EntryNote{number, text});
  return number;
}

}  // namespace zorvan

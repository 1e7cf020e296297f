// SPDX-License-Identifier: GPL-3.0-or-later
#include "review/davrin1.h"

#include <memory>

#include "casting/session_record.h"
#include "console/glyph_font.h"
#include "console/text_helpers.h"
#include "construction/number_of_change.h"
#include "journal/journal.h"
#include "journal/journal_reader.h"
#include "review/consultation_list.h"
#include "review/review_list.h"
#include "review/screens.h"
#include "review/stored_cast.h"
#include "screens/running_text.h"

namespace zorvan {

namespace {

// The consultation shown, paged back and forth, or taken from the list, until a key other than
// a paging one. A consultation the journal no longer gives back (the file cut short since) is
// passed over for the one shown before.
JournalEntry PageThrough(Console& console, const ReviewList& list) {
  std::size_t shown = list.first_shown();
  std::optional<JournalEntry> entry = list.At(shown);
  for (;;) {
    if (!entry) {
      entry = list.At(list.first_shown());
      shown = list.first_shown();
    }
    if (!entry) throw ConsoleError(ConsoleErrorCode::kChangedWhileRead, {"\"carnet.dat\""});
    ShowReviewedEntry(console, list, shown, *entry);
    const std::string key = PollKey(console);
    std::optional<std::size_t> next = PagedIndex(list, shown, key);
    if (!next && list.size() > 1 && key == kListKey) {
      next = ChooseFromList(console, list, shown);
      if (!next) continue;  // Échap: the one shown, again
    }
    if (next) {
      if (*next != shown) {
        if (std::optional<JournalEntry> paged = list.At(*next)) {
          shown = *next;
          entry = std::move(paged);
        }
      }
      continue;
    }
    console.ClearScreen();
    return *entry;
  }
}

}  // namespace

void RunDavrin1(Console& console) {
  auto fonts = std::make_unique<FontSlots>();
  LoadStartFonts(console, *fonts);
  // Started by the casting or by the menu, the review comes up as the menu does.
  console.SetScreenMode(0);
  console.SetColor(std::nullopt, 1);

  // A cast that session.dat holds and the journal lacks is the journal's from now on.
  KeepSessionCastInJournal(console);
  const StoredCast cast = ReadStoredCast(console);
  JournalReader journal(console);
  const ReviewList list(journal, cast);
  if (list.empty()) {
    ShowNoCast(console, cast, journal);
    console.HandOver("MELUSOR", Keep::kNo);
  }
  const JournalEntry entry = PageThrough(console, list);

  HandoverRecord& record = console.Record();
  record = RecordWithEveryLine(entry.line_codes);
  OfferNumberOfChange(console, record);
  // The journal keeps the record of this reading with the entry read.
  if (entry.number > 0) {
    try {
      AddToJournal(console, ReadingAgain{entry.number, record});
    } catch (const ConsoleError& error) {
      for (const std::string& row : AddFailureRows(error)) Say(console, row);
      BlankLines(console, 1);
    }
  }
  WaitAnyKey(console);
  console.HandOver("LUMERA1", Keep::kYes);
}

}  // namespace zorvan

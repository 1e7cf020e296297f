// SPDX-License-Identifier: GPL-3.0-or-later
#include "review/davrin1.h"

#include <memory>

#include "casting/session_record.h"
#include "console/glyph_font.h"
#include "console/text_helpers.h"
#include "construction/number_of_change.h"
#include "journal/journal.h"
#include "review/review_list.h"
#include "review/screens.h"
#include "review/stored_cast.h"
#include "screens/running_text.h"

namespace zorvan {

namespace {

// The consultation shown, paged back and forth until a key other than a paging one.
std::size_t PageThrough(Console& console, const ReviewList& list) {
  std::size_t shown = list.first_shown;
  for (;;) {
    ShowReviewedEntry(console, list, shown);
    const std::string key = PollKey(console);
    if (auto paged = PagedIndex(list, shown, key)) {
      shown = *paged;
      continue;
    }
    console.ClearScreen();
    return shown;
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
  const ReviewList list = ReviewListOf(ReadJournal(console), cast);
  if (list.entries.empty()) {
    ShowNoCast(console, cast);
    console.HandOver("MELUSOR", Keep::kNo);
  }
  const JournalEntry& entry = list.entries[PageThrough(console, list)];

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

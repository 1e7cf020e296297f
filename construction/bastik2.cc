// SPDX-License-Identifier: GPL-3.0-or-later
#include "construction/bastik2.h"

#include <memory>

#include "casting/stamp.h"
#include "console/glyph_font.h"
#include "console/text_helpers.h"
#include "construction/journal_entry.h"
#include "construction/line_entry.h"
#include "construction/number_of_change.h"

namespace zorvan {

void RunBastik2(Console& console) {
  // The construction never draws a glyph, but a font that is missing ends it here.
  auto fonts = std::make_unique<FontSlots>();
  LoadStartFonts(console, *fonts);

  // The texts grow one character per line from empty, and the numbers start from 0, whatever
  // record the program was started with.
  HandoverRecord& record = console.Record();
  record = HandoverRecord{};

  const std::string stamp = CastStampOf(console.DateText(), console.TimeText());
  ShowConstructionHeading(console);
  EnterSixLines(console, record);
  CloseLineEntry(console);
  OfferNumberOfChange(console, record);
  // The construction enters the journal with the record the reading is given; when it cannot,
  // the rows that say so stand above the key wait.
  KeepConstructionInJournal(console, stamp, record);
  // The key wait stands where the evaluation left the cursor.
  WaitAnyKey(console);
  console.HandOver("LUMERA2", Keep::kYes);
}

}  // namespace zorvan

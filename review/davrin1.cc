// SPDX-License-Identifier: GPL-3.0-or-later
#include "review/davrin1.h"

#include <memory>

#include "console/glyph_font.h"
#include "console/text_helpers.h"
#include "construction/number_of_change.h"
#include "review/screens.h"
#include "review/stored_cast.h"

namespace zorvan {

void RunDavrin1(Console& console) {
  auto fonts = std::make_unique<FontSlots>();
  LoadStartFonts(console, *fonts);
  // Started by the casting or by the menu, the review comes up as the menu does.
  console.SetScreenMode(0);
  console.SetColor(std::nullopt, 1);

  const StoredCast cast = ReadStoredCast(console);
  if (cast.status != StoredCast::Status::kCast) {
    ShowNoCast(console, cast);
    console.HandOver("MELUSOR", Keep::kNo);
  }
  ShowStoredCast(console, cast.record);

  HandoverRecord& record = console.Record();
  record = HandoverRecord{};
  record.LineCodes = cast.record.CastLines;
  record.MutatedDigits = MutatedDigitsOf(record.LineCodes);
  record.PrimaryDigits = PrimaryDigitsOf(record.LineCodes);
  OfferNumberOfChange(console, record);
  WaitAnyKey(console);
  console.HandOver("LUMERA1", Keep::kYes);
}

}  // namespace zorvan

// SPDX-License-Identifier: GPL-3.0-or-later
#include "intro/vorande.h"

#include <memory>

#include "console/glyph_font.h"
#include "intro/title_screens.h"

namespace zorvan {

// Loads the fonts before any title needs them, plays the titles in graphics mode, then hands over
// to the menu without keeping the record.
void RunVorande(Console& console) {
  auto fonts = std::make_unique<FontSlots>();
  LoadStartFonts(console, *fonts);
  console.SetScreenMode(9);
  console.ClearScreen();
  ShowFirstTitle(console, *fonts);
  ShowSecondTitle(console, *fonts);
  ShowThirdTitle(console, *fonts);
  console.HandOver("MELUSOR", Keep::kNo);
}

}  // namespace zorvan

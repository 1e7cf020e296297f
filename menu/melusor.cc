// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/melusor.h"

#include <memory>

#include "console/glyph_font.h"
#include "console/text_helpers.h"
#include "menu/farewell_screen.h"
#include "menu/menu_screen.h"

namespace zorvan {

void RunMelusor(Console& console) {
  auto fonts = std::make_unique<FontSlots>();
  LoadStartFonts(console, *fonts);
  // Any key but the four choices shows the menu again, redrawn whole.
  for (;;) {
    ShowMenuScreen(console);
    const std::string key = PollKey(console);
    if (key == "1") console.HandOver("PALVIN1", Keep::kNo);
    if (key == "2") console.HandOver("DAVRIN1", Keep::kNo);
    if (key == "3") console.HandOver("BASTIK2", Keep::kNo);
    if (key == "4") ShowFarewell(console, *fonts);
  }
}

}  // namespace zorvan

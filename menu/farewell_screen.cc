// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/farewell_screen.h"

#include <cstdint>

#include "console/cp437.h"

namespace zorvan {

namespace {

void Draw(Console& console, std::string_view text, std::int16_t x, std::int16_t y, std::int16_t dx,
          std::int16_t dy, const GlyphFont& font) {
  DrawGlyphText(console, text, x, y, dx, dy, font);
}

}  // namespace

void ShowFarewell(Console& console, const FontSlots& fonts) {
  const GlyphFont& ornaments = fonts.slot[0];
  console.SetScreenMode(9);
  console.ClearScreen();
  Draw(console, "dddddddeeeeeee", 0, 0, 0, 24, ornaments);    // down the left edge
  Draw(console, "eeeeeeeddddddd", 616, 0, 0, 24, ornaments);  // down the right edge
  Draw(console, "xyz", 275, 310, 24, 0, ornaments);           // the band at the foot
  Draw(console, "C", 300, 170, 24, 0, ornaments);             // in the middle
  console.Locate(23, 50);
  console.PrintText("FIN...Presser 1 Touche"_cp437, End::kNewline);
  console.WaitKeys(1);
  console.EndProgram();
}

}  // namespace zorvan

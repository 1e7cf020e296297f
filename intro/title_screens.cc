// SPDX-License-Identifier: GPL-3.0-or-later
#include "intro/title_screens.h"

#include <initializer_list>
#include <string_view>
#include <utility>

#include "intro/paced_glyphs.h"
#include "intro/title_frame.h"

namespace zorvan {

namespace {

// The word grows by drawing its first k characters, then more of them, at the same place:
// each drawing repeats the glyphs already there and adds the new ones.
struct RevealStep {
  int characters;
  int times;
};

void Reveal(Console& console, std::string_view word, std::int16_t x, std::int16_t y,
            const GlyphFont& font, std::initializer_list<RevealStep> steps) {
  for (const RevealStep& step : steps) {
    DrawPacedGlyphs(console, word.substr(0, step.characters), x, y, 24, 0, font, step.times);
  }
}

void FrameAndAnimation(Console& console, const FontSlots& fonts) {
  DrawTitleFrame(console, fonts.slot[0]);
  RunTitleAnimation(console, fonts.slot[0]);
}

}  // namespace

void ShowFirstTitle(Console& console, const FontSlots& fonts) {
  DrawPacedGlyphs(console, "ZORVAN   CHOU I", 110, 10, 24, 0, fonts.slot[2]);
  FrameAndAnimation(console, fonts);
  console.ClearScreen();
}

void ShowSecondTitle(Console& console, const FontSlots& fonts) {
  Reveal(console, "MARBELINE DU TEMPS", 110, 10, fonts.slot[1],
         {{1, 3}, {2, 3}, {4, 3}, {6, 3}, {7, 3}, {8, 3}, {10, 3}, {12, 1}, {13, 3}, {18, 5}});
  FrameAndAnimation(console, fonts);
  console.ClearScreen();
}

void ShowThirdTitle(Console& console, const FontSlots& fonts) {
  DrawPacedGlyphs(console, "ALCHIMIE DES", 180, 20, 24, 0, fonts.slot[2], 4);
  Reveal(console, "VARIOSTELLINE", 170, 250, fonts.slot[1],
         {{2, 2}, {4, 2}, {6, 3}, {9, 4}, {10, 2}, {13, 8}});
  DrawPacedGlyphs(console, "VARIOSTELLINE", 170, 250, 24, 0, fonts.slot[2]);
  FrameAndAnimation(console, fonts);
}

}  // namespace zorvan

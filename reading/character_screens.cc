// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <cstdint>

#include "console/cp437.h"
#include "console/text_helpers.h"
#include "reading/etymology.h"
#include "reading/glyph_codes.h"
#include "reading/hexagram_lookup.h"
#include "reading/hexagram_texts.h"
#include "reading/key_prompts.h"
#include "reading/screen_parts.h"
#include "reading/screens.h"
#include "screens/running_text.h"

namespace zorvan {

// Reloads slots 1 to 3 of the shared fonts on every call, replacing what they held, because the
// glyph chosen for n names the slot it is drawn from.
void DrawHexagramCharacter(ReadingState& state, float n) {
  Console& console = state.console;
  for (int slot = 1; slot <= 3; ++slot) {
    LoadGlyphFont(console, kHexagramCharacterFonts[slot - 1], state.fonts[slot]);
  }
  if (!IsHexagramNumber(n)) {
    // Only a malformed data set numbers a hexagram outside 1 to 64: its figure glyphs again.
    DrawHexagramGlyph(state, n);
    return;
  }
  const GlyphChoice glyph = HexagramCharacterGlyph(n);
  std::int16_t x = 70;
  std::int16_t y = 170;
  // The steps of 0 across and 24 down set the glyphs one under another from (70, 170).
  DrawGlyphText(console, glyph.text, x, y, 0, 24, state.fonts[glyph.slot]);
  GlyphKeyPrompt(state);
}

// Runs the same sequence for each of four hexagrams, whose numbers are copied from the state
// before the first screen is drawn.
void ShowHexagramCharacters(ReadingState& state) {
  Console& console = state.console;
  struct CharacterScreen {
    std::string title;
    float number;
  };
  // The derived hexagrams come in another order than their text screens did.
  const std::array<CharacterScreen, 4> screens = {{
      {"Premier Hex.", state.primary_number},
      {"Hex. Nucléaire"_cp437, state.nuclear_number},
      {"Ciel Antérieur"_cp437, state.earlier_heaven_number},
      {"Hex. Muté"_cp437, state.second_number},
  }};
  bool first = true;
  for (const CharacterScreen& screen : screens) {
    // Clears only between screens; the first is drawn over whatever the caller left.
    if (!first) console.ClearScreen();
    first = false;
    DrawScreenFrame(console);
    PrintWrapped(console, screen.title, kTextWidth, 6);
    DrawHexagramGlyph(state, screen.number);
    ShowHexagramEtymology(state, screen.number);
    // The dictionary entry starts at row 19 wherever the calls above left the cursor.
    console.Locate(19, 1);
    ShowDictionaryEntry(state, screen.number);
    // Returns the cursor to the top left before the character and its key prompt.
    console.Locate(1, 1);
    DrawHexagramCharacter(state, screen.number);
  }
}

}  // namespace zorvan

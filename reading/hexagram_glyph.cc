// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>

#include "console/cp437.h"
#include "console/numbers.h"
#include "console/text_helpers.h"
#include "reading/glyph_codes.h"
#include "reading/hexagram_lookup.h"
#include "reading/key_prompts.h"
#include "reading/screen_parts.h"
#include "screens/running_text.h"

namespace zorvan {

// Draws the figure of one hexagram under its number and waits for a key. The first three fonts are
// loaded at each call because the character screens put others in the same slots.
void DrawHexagramGlyph(ReadingState& state, float n) {
  Console& console = state.console;
  // Slots 4 and 5 hold the last two HEX fonts since start-up.
  LoadGlyphFont(console, "HEX01-13.FNT", state.fonts[1]);
  LoadGlyphFont(console, "HEX14-26.FNT", state.fonts[2]);
  LoadGlyphFont(console, "HEX27-39.FNT", state.fonts[3]);

  BlankLines(console, 1);
  PrintWrapped(console, "HEX. N°:"_cp437 + NumberToText(n), kTextWidth, 6);

  // Number 30 gives slot 3 and codes 71 and 72, "GH"; the vertical step of 24 sets the second
  // glyph below the first.
  const GlyphChoice glyphs = HexagramFigureGlyphs(n);
  std::int16_t x = 70;
  std::int16_t y = 170;
  DrawGlyphText(console, glyphs.text, x, y, 0, 24, state.fonts[glyphs.slot]);
  GlyphKeyPrompt(state);
}

}  // namespace zorvan
